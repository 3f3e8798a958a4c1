// `zelmot.exe --version` answers from anywhere: no program file, no display, no script needed.
#include <gtest/gtest.h>

#include "tests/support/run_program.h"

TEST(Version, PrintsTheProjectVersionWithoutItsProgramFileOrADisplay) {
  test::ScratchDir dir("version", /*with_program=*/false);
  const std::string cmd = "cd '" + dir.string() +
                          "' && env -u DISPLAY -u WAYLAND_DISPLAY '" ZELMOT_EXE_PATH "' --version > out.txt 2> err.txt";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  EXPECT_EQ(test::read_text(dir / "out.txt"), "zelmot " ZELMOT_VERSION "\n");
  EXPECT_EQ(test::read_text(dir / "err.txt"), "");
}
