// Start-up and the play cycles.
#pragma once
#include <optional>
#include <string>

struct StartupOptions {
  bool reset_record = false;  // the "/r" switch
  // The running program's own file, used when the current folder holds no zelmot.exe (none:
  // the current folder's alone, as for the tests' machine and the page).
  std::optional<std::string> own_program_file;
};

// Finds the program file (program_file::locate) and keeps its path for the record. When there
// is none, says why on standard error and returns the reason. Checked before a window opens,
// so that a start that cannot run shows none.
std::optional<std::string> find_program_file(const std::optional<std::string>& own_file);

// Runs the program from its start-up checks to its end; returns the exit status.
int run_program(const StartupOptions& options);

// One game, from the game screen's composition to the end of the game (for a demonstration,
// program.demo_mode set, the drawer's opening to its closing). Part of every play cycle, and on
// its own for benchmarks.
void play_game();
