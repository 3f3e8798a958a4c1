// The way out is a call down: shutdown_program runs whatever end the shell installed.
#include <gtest/gtest.h>

#include "common/program_exit.h"
#include "common/program_state.h"
#include "shell/program_reset.h"
#include "shell/shutdown.h"
#include "tests/support/test_machine.h"

namespace {

struct OtherEnd {};

TEST(ProgramExit, ShutdownRunsTheInstalledEndAndTheResetInstallsTheShells) {
  test::TestMachine t;
  set_exit_handler([] { throw OtherEnd{}; });
  EXPECT_THROW(shutdown_program(), OtherEnd);
  // The program's reset puts the shell's orderly end back.
  reset_program_state();
  EXPECT_EQ(program.exit_handler, &end_program);
}

}  // namespace
