// Start-up and the play cycles.
#pragma once

struct StartupOptions {
  bool reset_record = false;  // the "/r" switch
};

// Runs the program from its start-up checks to its end; returns the exit status.
int run_program(const StartupOptions& options);
