#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/run_program.h"

namespace {

// The real window host, on SDL's off-screen video driver: it opens, presents, and a SIGTERM ends
// the program the orderly way (status 0), as closing the window does. In a sanitizer build the
// leak check is off for this run: the drivers SDL loads keep allocations of their own to the end.
TEST(WindowHost, OpensAndEndsInOrderOnSigterm) {
  const auto dir = test::scratch_dir_with_program("window");
  const std::string cmd = "cd '" + dir.string() +
                          "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                          "timeout --preserve-status -s TERM 3 ./zelmot.exe > out.txt 2> err.txt";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0) << test::read_text(dir / "err.txt");
  std::filesystem::remove_all(dir);
}

}  // namespace
