/*
 * Runs the built program on written scripts and judges it from outside, by its exit status, error
 * text, final state and the files it leaves. The tests work in scratch folders that already hold
 * zelmot.exe, and hand run_script a folder, a script and, where needed, more arguments or another
 * program name. Status 0 is an orderly end, 1 a missing program file, 2 a script that cannot be
 * used and 3 output that cannot be written.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>

#include "tests/support/run_program.h"

namespace {

TEST(ProgramRun, FromStartThroughCreditsIntoAGameAndOutWithAltQ) {
  const test::ScratchDir dir("altq");
  const auto run = test::run_script(dir,
                                    "wait 500\n"
                                    "key Enter\n"  // ends the opening
                                    "wait 500\n"
                                    "key Enter\n"  // leaves the credits
                                    "wait 1000\n"
                                    "key Enter\n"  // plays
                                    "wait 2000\n"
                                    "key Alt+Q\n"
                                    "wait 1000\n",
                                    "--seed 7");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_NE(run.state.find("\"ended\": \"program ended\""), std::string::npos) << run.state;
  EXPECT_EQ(test::state_number(run.state, "video_mode"), 16);  // as the game left it
  EXPECT_EQ(test::state_number(run.state, "demo_mode"), 0);
  EXPECT_GE(test::state_number(run.state, "pieces_played"), 1);
  // The waits before Alt+Q add up to 500 + 500 + 1000 + 2000 = 4000 ms. The division accepts 4000
  // to 4099; playing out the script's last wait would give 5000 and fail.
  EXPECT_EQ(test::state_number(run.state, "virtual_time_ms") / 100, 40);  // Alt+Q at 4 s ends it then
  EXPECT_TRUE(std::filesystem::exists(dir / "zelmot.exe"));
}

// Two runs bracket the limit, one ending just short of 400 ticks and one just past it. Credits
// that leave early fail the first check, and credits that stay too long fail the second.
TEST(ProgramRun, TheCreditsStayFor400TicksWithoutInput) {
  const test::ScratchDir dir("credits");
  // The credits follow the opening, which a key ends at once.
  auto run = test::run_script(dir, "wait 100\nkey Enter\nwait 21800\n");  // 398 ticks: still the credits palette
  EXPECT_NE(run.state.find("\"palette\": [0, 1, 32, 4, 56"), std::string::npos) << run.state;
  run = test::run_script(dir, "wait 100\nkey Enter\nwait 22100\n");  // 403 ticks: the menu palette
  EXPECT_NE(run.state.find("\"palette\": [0, 63, 2, 63"), std::string::npos) << run.state;
}

TEST(ProgramRun, TheEndOfTheScriptEndsTheProgramInOrder) {
  const test::ScratchDir dir("end");
  const auto run = test::run_script(dir, "wait 500\nkey Enter\nwait 500\n");
  EXPECT_EQ(run.status, 0);
  // This reason, unlike "program ended", shows that the script ran out while the program was still
  // going.
  EXPECT_NE(run.state.find("\"ended\": \"host asked to end\""), std::string::npos) << run.state;
}

TEST(ProgramRun, WithoutItsProgramFileTheGameSaysWhatIsThereInstead) {
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& name);
    // Only the end of the message, from the closing bracket on, so the changing scratch path stays
    // out of the comparison.
    const char* message;
  };
  const Case cases[] = {
      {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       ") is a directory, not the program file\n"},
#ifndef _WIN32  // POSIX only: Windows has neither in a folder
      {"a FIFO", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0600); },
       ") is a named pipe (FIFO), not the program file\n"},
      {"a dangling link", [](const std::filesystem::path& p) { std::filesystem::create_symlink("gone.exe", p); },
       ") is a symbolic link to 'gone.exe', which does not exist\n"},
#endif
  };
  for (const Case& c : cases) {
    // Each case needs a fresh folder: the rename wants the real file under zelmot.exe, and make
    // then wants that name free.
    const test::ScratchDir dir("missing");
    std::filesystem::rename(dir / "zelmot.exe", dir / "other.exe");
    c.make(dir / "zelmot.exe");
    const auto run = test::run_script(dir, "wait 100\n", "", "other.exe");
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_NE(run.stderr_text.find(c.message), std::string::npos) << c.what << ": " << run.stderr_text;
  }
}

// Started from another folder, the program keeps its record in its own file, whatever its name,
// and leaves the current folder as it was.
TEST(ProgramRun, StartedFromAnotherFolderItKeepsTheRecordInItsOwnFile) {
  const test::ScratchDir dir("elsewhere");
  std::filesystem::rename(dir / "zelmot.exe", dir / "game.exe");
  const auto size_before = std::filesystem::file_size(dir / "game.exe");
  const std::filesystem::path cwd = dir / "somewhere";
  std::filesystem::create_directory(cwd);
  // The program's path is relative to cwd, the folder the run starts in, hence the "..".
  const auto run = test::run_script(cwd, "wait 100\n", "", (std::filesystem::path("..") / "game.exe").string());
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  // The record is 100 bytes added to the end of the executable itself, even after a run of only
  // 100 ms.
  EXPECT_EQ(std::filesystem::file_size(dir / "game.exe"), size_before + 100) << "no record appended";
  EXPECT_FALSE(std::filesystem::exists(cwd / "zelmot.exe"));
}

TEST(ProgramRun, AScriptThatCannotBeReadIsAnError) {
  // On POSIX a folder can be opened like a file and fails only when read, so a check of the
  // opening alone would miss it.
  const test::ScratchDir dir("script-dir");
  const auto run = test::run_script(dir, "", "--script .");  // the last --script counts
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.stderr_text, "zelmot: cannot read the script .: it is a directory\n");
}

TEST(ProgramRun, ABadScriptLineNamesTheFileAndLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"wait 100\n# fine\nkey NoSuchKey\n", "script.txt:3: unknown key 'NoSuchKey'"},
      // In timer clocks these would wrap round to a short wait.
      {"wait 100\nwait 16000000000000\n", "script.txt:2: wait makes the script too long"},
      {"wait 99999999999999999\n", "script.txt:1: wait makes the script too long"},
      // Within the clock's range, but the runner would live through years of them.
      {"wait 100000000000\n", "script.txt:1: wait makes the script too long: more than a day"},
      {"wait 5\nat 9223372036854775807\n", "script.txt:2: at makes the script too long: more than a day"},
      // 80h marks a grey key; on any other code it would index past the keypad's table.
      {"raw keydown 1D 00\nraw keydown C7 00\nraw keydown 90 71\n", "script.txt:3: raw scan 90 is no key"},
      {"raw keydown D4 00\n", "script.txt:1: raw scan D4 is no key"},
  };
  const test::ScratchDir dir("badline");
  for (const Case& c : cases) {
    const auto run = test::run_script(dir, c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_NE(run.stderr_text.find(c.message), std::string::npos) << run.stderr_text;
  }
}

TEST(ProgramRun, TheShotsFolderIsMadeWithItsParents) {
  const test::ScratchDir dir("shots-folder");
  const auto run = test::run_script(dir, "wait 100\nshot first\nwait 100\nshot second\n", "--shots deep/er/shots");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "deep/er/shots/first.png"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "deep/er/shots/second.png"));
  // A run that succeeds prints nothing, not even about the folders it made.
  EXPECT_EQ(run.stderr_text, "");
}

// Output that cannot be written fails the run with status 3 and one line that says what.
TEST(ProgramRun, OutputThatCannotBeWrittenFailsTheRun) {
  struct Case {
    const char* what;
    const char* args;
    const char* message;
  };
  // Only the shots folder is made on demand. The other outputs do not make their missing folder,
  // which is what these cases rely on.
  const Case cases[] = {
      {"a file where the shots folder goes", "--shots blocker/shots", "cannot make the shots folder blocker/shots"},
      {"a folder where a shot goes", "--shots pics", "cannot write 1 of the shots, the first pics/one.png"},
      {"a state file in a missing folder", "--state missing/state.json",
       "cannot write the state file missing/state.json"},
      {"a sound file in a missing folder", "--wav missing/run.wav", "cannot write the sound file missing/run.wav"},
      {"a recording in a missing folder", "--record missing/run.txt", "cannot write missing/run.txt"},
      {"a trace in a missing folder", "--trace missing/trace.txt", "cannot write missing/trace.txt"},
  };
  const test::ScratchDir dir("unwritable");
  // A plain file in the path stops a folder being made under it whatever the user's rights. The
  // temporary stream closes at the end of the statement, so the file is there before the first
  // run.
  std::ofstream(dir / "blocker") << "not a folder";
  // A folder holding the first shot's name blocks that shot alone. The second can still be
  // written, hence "1 of the shots" in the message.
  std::filesystem::create_directories(dir / "pics/one.png");
  for (const Case& c : cases) {
    const auto run = test::run_script(dir, "wait 100\nshot one\nshot two\nwait 100\n", c.args);
    EXPECT_EQ(run.status, 3) << c.what;
    EXPECT_NE(run.stderr_text.find(c.message), std::string::npos) << c.what << ": " << run.stderr_text;
    // The first line break must be the last character, which means just one line. With empty text
    // both sides wrap to the same largest value, so the message check above has to catch that
    // case.
    EXPECT_EQ(run.stderr_text.find('\n'), run.stderr_text.size() - 1) << c.what << ": said more than once";
  }
}

}  // namespace
