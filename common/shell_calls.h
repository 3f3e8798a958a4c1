// What the game code calls of the shell on top of it: the orderly end. Declared here so that
// nothing below shell/ includes shell/; defined there.
#pragma once

// Thrown by shutdown_program and caught by main(): unwinding ends the program cleanly.
struct ProgramExit {
  int status = 0;
};

// The orderly end through which every exit of the running program passes.
[[noreturn]] void shutdown_program();
