// The boss screen: Esc hides the game at once behind an imitation disk-test utility in 80x25
// colour text mode, and brings it back exactly as it was when the player chooses to go back.
#pragma once
#include <cstdint>

// The whole episode. Returns when the player goes back, with the shown graphics page (page 0)
// as before, page 1 cleared and the standard palette loaded: callers in a game copy page 0 to
// page 1, the menu loads its palette again. Ends the program if the player leaves from the
// dialog or the test runs to its end. Without the two page stores it does nothing.
void show_boss_screen();

// --- the parts of the episode, for the episode and its tests ---------------------------------

// The whole disk-test screen in text memory, as it stands before the first step.
void draw_disk_test_screen();
// The counters, the elapsed time and the progress bar for step n (0 to 24,319).
void draw_disk_test_step(uint16_t n);
inline constexpr uint16_t DISK_TEST_STEPS = 24320;
// The "Interrupted by user" dialog: 1 to go back to the game, 0 to go on testing (the cells
// under the dialog are put back). Don't Continue ends the program.
int16_t ask_interrupted();
// The "Finished" dialog; any key ends the program.
[[noreturn]] void show_finished();
