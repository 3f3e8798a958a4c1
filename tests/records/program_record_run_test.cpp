// The record through whole headless runs of the built program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "record_test_support.h"
#include "tests/support/run_program.h"

namespace {

// The built program without whatever record it carries, in a scratch directory of its own.
std::filesystem::path dir_with_bare_program(const std::string& tag, std::vector<uint8_t>& image) {
  const std::filesystem::path dir = test::scratch_dir_with_program(tag);
  image = read_bytes(dir / "zelmot.exe");
  if (has_record(image)) image.resize(image.size() - SCORE_RECORD_SIZE);
  write_bytes(dir / "zelmot.exe", image);
  return dir;
}

constexpr char QUIT_FROM_THE_MENU[] = "wait 1000\nkey Enter\nwait 1000\nkey Alt+Q\nwait 500\n";

TEST(ProgramRecordRun, FirstStartAppendsTheRecordAndResetKeepsItsSize) {
  std::vector<uint8_t> image;
  const std::filesystem::path dir = dir_with_bare_program("first-start", image);

  test::ProgramRun run = test::run_script(dir, QUIT_FROM_THE_MENU);
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  std::vector<uint8_t> file = read_bytes(dir / "zelmot.exe");
  ASSERT_EQ(file.size(), image.size() + SCORE_RECORD_SIZE);
  EXPECT_EQ(last_record(file), encode_record(fresh_table(), 0));

  // A stored table, then "/r": the defaults again, in place.
  write_bytes(dir / "zelmot.exe",
              with_record(image, encode_record(fresh_table({9, 8, 7, 6, 5, 4, 3, 2}), 0x0102)));
  run = test::run_script(dir, QUIT_FROM_THE_MENU, "/r");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  file = read_bytes(dir / "zelmot.exe");
  ASSERT_EQ(file.size(), image.size() + SCORE_RECORD_SIZE);
  EXPECT_EQ(table_in_file(file), fresh_table());
  std::filesystem::remove_all(dir);
}

TEST(ProgramRecordRun, ADemonstrationEndedWithTheProgramEntersNothing) {
  std::vector<uint8_t> image;
  const std::filesystem::path dir = dir_with_bare_program("demo-end", image);
  // Any score of 1 or more would enter this table.
  const std::vector<uint8_t> file =
      with_record(image, encode_record(fresh_table({9, 8, 7, 6, 5, 4, 3, 1}), 0));
  write_bytes(dir / "zelmot.exe", file);

  // The window is closed (the script ends) in the middle of the computer's game.
  const test::ProgramRun run =
      test::run_script(dir, "wait 1000\nkey Enter\nwait 1000\nkey d\nwait 15000\n", "--seed 3");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(test::state_number(run.state, "demo_mode"), 1) << run.state;
  EXPECT_GE(test::state_number(run.state, "score"), 1) << run.state;
  EXPECT_TRUE(read_bytes(dir / "zelmot.exe") == file) << "the computer's score was stored";
  std::filesystem::remove_all(dir);
}

// Runs the script as the program's player would, but never as root, to whom no file is
// read-only.
int run_unprivileged(const std::filesystem::path& dir, const std::string& script) {
  std::ofstream(dir / "script.txt") << script;
  const std::string command = "cd '" + dir.string() +
                              "' && ./zelmot.exe --headless --script script.txt "
                              "--state state.json > stdout.txt 2> stderr.txt";
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(78);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramRecordRun, ReadOnlyProgramFileKeepsTheGameGoingAndEndsNonZero) {
  std::vector<uint8_t> image;
  const std::filesystem::path dir = dir_with_bare_program("read-only", image);
  // Stored scores of 0: each game's result enters the table, above them.
  const std::vector<uint8_t> file =
      with_record(image, encode_record(fresh_table({0, 0, 0, 0, 0, 0, 0, 0}), 0));
  write_bytes(dir / "zelmot.exe", file);
  ::chmod((dir / "zelmot.exe").c_str(), 0555);
  ::chmod(dir.c_str(), 0777);

  const int status = run_unprivileged(dir,
                                      "wait 1000\nkey Enter\n"  // leaves the credits
                                      "wait 1000\nkey Enter\n"  // plays
                                      "wait 1000\nkey Alt+A\n"  // ends the game
                                      "wait 1000\nkey y\n"      // and plays again
                                      "wait 1000\nkey Enter\n"
                                      "wait 1000\nkey Alt+A\n"
                                      "wait 1000\nkey n\n"
                                      "wait 1000\n");
  if (status == 77) GTEST_SKIP() << "cannot run as a user that is not root";
  const std::string error_output = test::read_text(dir / "stderr.txt");
  const std::string state = test::read_text(dir / "state.json");

  EXPECT_EQ(status, 1) << error_output;
  EXPECT_EQ(std::count(error_output.begin(), error_output.end(), '\n'), 1) << error_output;
  EXPECT_NE(error_output.find("cannot store the best results in zelmot.exe"), std::string::npos)
      << error_output;
  // Both games' results stay in the table in memory to the end.
  // (Each game earns the entry points of its first piece, whatever kind that is.)
  const std::string table = state.substr(state.find("\"high_scores\": ["));
  const size_t first = table.find("{\"name\": \"Pelkin  \"");
  const size_t second = table.find("{\"name\": \"Pelkin  \"", first + 1);
  EXPECT_EQ(first, std::string("\"high_scores\": [").size()) << state;
  EXPECT_LT(second, table.find("{\"name\": \"Zelmot  \"")) << state;
  EXPECT_EQ(read_bytes(dir / "zelmot.exe"), file);
  std::filesystem::remove_all(dir);
}

}  // namespace
