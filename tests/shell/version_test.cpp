// `zelmot.exe --version` answers from anywhere: no program file, no display, no script needed;
// a line it does not understand it names in one line and a hint.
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

// A command line the program does not understand: what it did not understand, where to look,
// and status 2 (no list of every option in between).
TEST(Version, AnUnknownOptionIsNamedWithWhereTheOptionsAreListed) {
  test::ScratchDir dir("unknown-option", /*with_program=*/false);
  for (const char* option : {"--bogus", "-x"}) {
    const std::string cmd = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" ZELMOT_EXE_PATH "' " +
                            option + " > out.txt 2> err.txt";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2) << option;
    EXPECT_EQ(test::read_text(dir / "err.txt"),
              "zelmot: unknown option " + std::string(option) + "\nzelmot --help lists the options\n");
    EXPECT_EQ(test::read_text(dir / "out.txt"), "");
  }
}
