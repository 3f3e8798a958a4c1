// The orderly end through which every exit of the running program passes.
#pragma once

// Thrown by shutdown_program and caught by main(): unwinding ends the program cleanly.
struct ProgramExit {
  int status = 0;
};

[[noreturn]] void shutdown_program();
