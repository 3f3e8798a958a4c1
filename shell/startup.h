// Start-up and the play cycles.
#pragma once

struct StartupOptions {
  bool reset_record = false;  // the "/r" switch
};

// Whether zelmot.exe is in the current directory; if not, says so on standard error. Checked
// before a window opens, so that a start from the wrong folder shows none.
bool program_file_present();

// Runs the program from its start-up checks to its end; returns the exit status.
int run_program(const StartupOptions& options);
