#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/run_program.h"

namespace {

TEST(ProgramRun, FromStartThroughCreditsIntoAGameAndOutWithAltQ) {
  const auto dir = test::scratch_dir_with_program("altq");
  const auto run = test::run_script(dir,
                                    "wait 500\n"
                                    "key Enter\n"   // ends the opening
                                    "wait 500\n"
                                    "key Enter\n"   // leaves the credits
                                    "wait 1000\n"
                                    "key Enter\n"   // plays
                                    "wait 2000\n"
                                    "key Alt+Q\n"
                                    "wait 1000\n",
                                    "--seed 7");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_NE(run.state.find("\"ended\": \"program ended\""), std::string::npos) << run.state;
  EXPECT_EQ(test::state_number(run.state, "video_mode"), 16);  // as the game left it
  EXPECT_EQ(test::state_number(run.state, "demo_mode"), 0);
  EXPECT_GE(test::state_number(run.state, "pieces_played"), 1);
  EXPECT_EQ(test::state_number(run.state, "virtual_time_ms") / 100, 40);  // Alt+Q at 4 s ends it then
  EXPECT_TRUE(std::filesystem::exists(dir / "zelmot.exe"));
  std::filesystem::remove_all(dir);
}

TEST(ProgramRun, TheCreditsStayFor400TicksWithoutInput) {
  const auto dir = test::scratch_dir_with_program("credits");
  // The credits follow the opening, which a key ends at once.
  auto run = test::run_script(dir, "wait 100\nkey Enter\nwait 21800\n");  // 398 ticks: still the credits palette
  EXPECT_NE(run.state.find("\"palette\": [0, 1, 32, 4, 56"), std::string::npos) << run.state;
  run = test::run_script(dir, "wait 100\nkey Enter\nwait 22100\n");  // 403 ticks: the menu palette
  EXPECT_NE(run.state.find("\"palette\": [0, 63, 2, 63"), std::string::npos) << run.state;
  std::filesystem::remove_all(dir);
}

TEST(ProgramRun, TheEndOfTheScriptEndsTheProgramInOrder) {
  const auto dir = test::scratch_dir_with_program("end");
  const auto run = test::run_script(dir, "wait 500\nkey Enter\nwait 500\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.state.find("\"ended\": \"host asked to end\""), std::string::npos) << run.state;
  std::filesystem::remove_all(dir);
}

TEST(ProgramRun, WithoutItsProgramFileTheGameSaysWhatIsMissing) {
  const auto dir = test::scratch_dir_with_program("missing");
  std::filesystem::rename(dir / "zelmot.exe", dir / "other.exe");
  const auto run = test::run_script(dir, "wait 100\n", "", "other.exe");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.stderr_text.find("zelmot.exe not found in the current directory"), std::string::npos) << run.stderr_text;
  std::filesystem::remove_all(dir);
}

TEST(ProgramRun, ABadScriptLineNamesTheFileAndLine) {
  const auto dir = test::scratch_dir_with_program("badline");
  const auto run = test::run_script(dir, "wait 100\n# fine\nkey NoSuchKey\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.stderr_text.find("script.txt:3: unknown key 'NoSuchKey'"), std::string::npos) << run.stderr_text;
  std::filesystem::remove_all(dir);
}

}  // namespace
