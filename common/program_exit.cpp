/*
 * Keeps the exit handler in the shared program state and runs it on the way out.
 */
#include "common/program_exit.h"

#include <cstdio>
#include <cstdlib>

#include "common/program_state.h"

void set_exit_handler(ExitHandler handler) { program.exit_handler = handler; }

void shutdown_program() {
  if (program.exit_handler != nullptr) program.exit_handler();
  // Also reached if a handler returns, so this function never does.
  std::fputs("zelmot: no orderly end was installed\n", stderr);
  std::abort();
}
