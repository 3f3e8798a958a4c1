// Start-up and the play cycles.
#pragma once

#include <cstdint>
#include <optional>

struct StartupOptions {
  bool reset_record = false;  // the "/r" switch
  // The seed the game seeds its generator with (--seed, a recording's, or the one a recording
  // fixes); without one it takes the time of day, as it always has.
  std::optional<uint32_t> seed;
};

// Whether zelmot.exe is in the current directory; if not, says so on standard error. Checked
// before a window opens, so that a start from the wrong folder shows none.
bool program_file_present();

// Runs the program from its start-up checks to its end; returns the exit status.
int run_program(const StartupOptions& options);

// One game, from the game screen's composition to the end of the game (for a demonstration,
// program.demo_mode set, the drawer's opening to its closing). Part of every play cycle, and on
// its own for benchmarks.
void play_game();
