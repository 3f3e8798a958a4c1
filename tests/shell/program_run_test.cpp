#include <gtest/gtest.h>

#include <sys/stat.h>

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

TEST(ProgramRun, WithoutItsProgramFileTheGameSaysWhatIsThereInstead) {
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& name);
    const char* message;
  };
  const Case cases[] = {
      {"nothing", [](const std::filesystem::path&) {}, "zelmot.exe not found in the current directory ("},
      {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       ") is a directory, not the program file\n"},
      {"a FIFO", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0600); },
       ") is a named pipe (FIFO), not the program file\n"},
      {"a dangling link", [](const std::filesystem::path& p) { std::filesystem::create_symlink("gone.exe", p); },
       ") is a symbolic link to 'gone.exe', which does not exist\n"},
  };
  for (const Case& c : cases) {
    const auto dir = test::scratch_dir_with_program("missing");
    std::filesystem::rename(dir / "zelmot.exe", dir / "other.exe");
    c.make(dir / "zelmot.exe");
    const auto run = test::run_script(dir, "wait 100\n", "", "other.exe");
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_NE(run.stderr_text.find(c.message), std::string::npos) << c.what << ": " << run.stderr_text;
    std::filesystem::remove_all(dir);
  }
}

TEST(ProgramRun, AScriptThatCannotBeReadIsAnError) {
  const auto dir = test::scratch_dir_with_program("script-dir");
  const auto run = test::run_script(dir, "", "--script .");  // the last --script counts
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.stderr_text, "zelmot: cannot read the script .: it is a directory\n");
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
