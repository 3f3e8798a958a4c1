// The record through whole headless runs of the built program.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <optional>
#include <string>

#include "display/font.h"
#include "record_test_support.h"
#include "records/score_layout.h"
#include "tests/e2e/png_reader.h"
#include "tests/support/run_program.h"

namespace {

// The built program without whatever record it carries, in a scratch directory of its own.
test::ScratchDir dir_with_bare_program(const std::string& tag, std::vector<uint8_t>& image) {
  test::ScratchDir dir(tag);
  image = read_bytes(dir / "zelmot.exe");
  if (has_record(image)) image.erase(image.end() - SCORE_RECORD_SIZE, image.end());
  write_bytes(dir / "zelmot.exe", image);
  return dir;
}

// Whether the text cells from (col, row) of a screenshot show `text` in the 8x14 font: one colour
// on every glyph pixel, another on every other pixel. Gives the text's colour.
bool shot_shows(const test::Picture& shot, int col, int row, const std::string& text, uint32_t& fg) {
  std::optional<uint32_t> ink, paper;
  for (size_t i = 0; i < text.size(); ++i)
    for (int line = 0; line < FONT_HEIGHT; ++line)
      for (int b = 0; b < 8; ++b) {
        const bool set = (font_8x14[static_cast<uint8_t>(text[i]) * FONT_HEIGHT + line] & (0x80 >> b)) != 0;
        const uint32_t rgb = shot.at(8 * (col + static_cast<int>(i)) + b, 14 * row + line);
        std::optional<uint32_t>& expected = set ? ink : paper;
        if (!expected) expected = rgb;
        if (*expected != rgb) return false;
      }
  if (!ink || !paper || *ink == *paper) return false;
  fg = *ink;
  return true;
}

constexpr char QUIT_FROM_THE_MENU[] = "wait 500\nkey Enter\nwait 500\nkey Enter\nwait 1000\nkey Alt+Q\nwait 500\n";

TEST(ProgramRecordRun, FirstStartAppendsTheRecordAndResetKeepsItsSize) {
  std::vector<uint8_t> image;
  const test::ScratchDir dir = dir_with_bare_program("first-start", image);

  test::ProgramRun run = test::run_script(dir, QUIT_FROM_THE_MENU);
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  std::vector<uint8_t> file = read_bytes(dir / "zelmot.exe");
  ASSERT_EQ(file.size(), image.size() + SCORE_RECORD_SIZE);
  EXPECT_EQ(last_record(file), encode_record(fresh_table(), 0));

  // A stored table, then "/r": the defaults again, in place.
  write_bytes(dir / "zelmot.exe", with_record(image, encode_record(fresh_table({9, 8, 7, 6, 5, 4, 3, 2}), 0x0102)));
  run = test::run_script(dir, QUIT_FROM_THE_MENU, "/r");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  file = read_bytes(dir / "zelmot.exe");
  ASSERT_EQ(file.size(), image.size() + SCORE_RECORD_SIZE);
  EXPECT_EQ(table_in_file(file), fresh_table());
}

TEST(ProgramRecordRun, AGamesScoreEntersTheTableOnScreenAndInTheFile) {
  std::vector<uint8_t> image;
  const test::ScratchDir dir = dir_with_bare_program("game-enters", image);
  const ScoreTable low = fresh_table({9, 8, 7, 6, 5, 4, 3, 2});
  write_bytes(dir / "zelmot.exe", with_record(image, encode_record(low, 0)));

  // Pieces dropped under the entry until the well tops out; yes to the question, then the menu
  // again, and Alt+Q there (which stores a score of 0: nothing).
  std::string script = "wait 500\nkey Enter\nwait 1000\nkey Enter\nwait 1000\nkey Enter\n";
  for (int i = 0; i < 40; ++i) script += "wait 1200\nkey Space\n";
  script += "wait 3000\nshot question\nkey y\nwait 8000\nshot menu\nkey Alt+Q\nwait 500\n";
  const test::ProgramRun run = test::run_script(dir, script, "--seed 5");
  ASSERT_EQ(run.status, 0) << run.stderr_text;

  const std::vector<uint8_t> file = read_bytes(dir / "zelmot.exe");
  ASSERT_EQ(file.size(), image.size() + SCORE_RECORD_SIZE);
  const ScoreTable stored = table_in_file(file);
  const uint32_t result = stored[0].score;
  EXPECT_STREQ(stored[0].name, "Pelkin  ");
  EXPECT_GT(result, 9u);
  for (int k = 1; k < HIGH_SCORE_COUNT; ++k) EXPECT_EQ(stored[k], low[k - 1]) << "entry " << k;
  EXPECT_EQ(reserved_word_of(file), 0);
  const std::string digits = score_digits(result).data();
  EXPECT_NE(run.state.find("\"high_scores\": [{\"name\": \"Pelkin  \", \"score\": " + digits + "}"), std::string::npos)
      << run.state;
  EXPECT_NE(run.state.find("\"unsaved_results\": [],\n"), std::string::npos) << run.state;

  // The score stored is the one the live ranking showed on top when the game ended, in the
  // running game's colour, and the menu then lists it first, in the best entry's colour.
  test::Picture question, menu;
  ASSERT_TRUE(test::read_png((dir / "question.png").string(), question));
  ASSERT_TRUE(test::read_png((dir / "menu.png").string(), menu));
  uint32_t running = 0, running_score = 0, second = 0, second_score = 0;
  EXPECT_TRUE(shot_shows(question, 61, 1, "Pelkin  ", running));
  EXPECT_TRUE(shot_shows(question, 70, 1, digits + std::string(7 - digits.size(), ' '), running_score));
  EXPECT_TRUE(shot_shows(question, 61, 2, "Zelmot  ", second));
  EXPECT_TRUE(shot_shows(question, 70, 2, "9", second_score));
  EXPECT_EQ(running_score, running);
  EXPECT_EQ(second_score, second);
  EXPECT_NE(second, running);
  uint32_t best = 0, best_score = 0;
  EXPECT_TRUE(shot_shows(menu, 36, 1, "Pelkin  ", best));
  EXPECT_TRUE(shot_shows(menu, 45, 1, digits, best_score));
  EXPECT_TRUE(shot_shows(menu, 36, 2, "Zelmot  ", second));
  EXPECT_TRUE(shot_shows(menu, 45, 2, "9", second_score));
  EXPECT_EQ(best_score, best);
  EXPECT_EQ(second_score, second);
  EXPECT_NE(second, best);
}

// The summary's table is the one in the file when the program has ended: with a result the
// shutdown stored, and loaded even when the run never got past the opening.
TEST(ProgramRecordRun, TheStateReportsTheTableAsStoredAtTheEnd) {
  struct Case {
    const char* what;
    const char* script;
  };
  std::string in_a_game = "wait 500\nkey Enter\nwait 1000\nkey Enter\nwait 1000\nkey Enter\n";
  for (int i = 0; i < 6; ++i) in_a_game += "wait 1200\nkey Space\n";
  const Case cases[] = {{"ended in the opening", "wait 300\n"}, {"ended in a game", in_a_game.c_str()}};
  for (const Case& c : cases) {
    std::vector<uint8_t> image;
    const test::ScratchDir dir = dir_with_bare_program("state-table", image);
    write_bytes(dir / "zelmot.exe", with_record(image, encode_record(fresh_table({9, 8, 7, 6, 5, 4, 3, 2}), 0)));
    const test::ProgramRun run = test::run_script(dir, c.script, "--seed 5");
    ASSERT_EQ(run.status, 0) << c.what << ": " << run.stderr_text;
    const ScoreTable stored = table_in_file(read_bytes(dir / "zelmot.exe"));
    std::string expected = "\"high_scores\": [";
    for (int k = 0; k < HIGH_SCORE_COUNT; ++k)
      expected += std::string(k ? ", " : "") + "{\"name\": \"" + stored[k].name +
                  "\", \"score\": " + std::to_string(stored[k].score) + "}";
    EXPECT_NE(run.state.find(expected + "]"), std::string::npos) << c.what << ": " << run.state;
    if (c.script == in_a_game.c_str()) {
      EXPECT_STREQ(stored[0].name, "Pelkin  ") << "the game's result was stored";
    }
  }
}

TEST(ProgramRecordRun, ADemonstrationEndedWithTheProgramEntersNothing) {
  std::vector<uint8_t> image;
  const test::ScratchDir dir = dir_with_bare_program("demo-end", image);
  // Any score of 1 or more would enter this table.
  const std::vector<uint8_t> file = with_record(image, encode_record(fresh_table({9, 8, 7, 6, 5, 4, 3, 1}), 0));
  write_bytes(dir / "zelmot.exe", file);

  // The window is closed (the script ends) in the middle of the computer's game.
  const test::ProgramRun run =
      test::run_script(dir, "wait 500\nkey Enter\nwait 1000\nkey Enter\nwait 1000\nkey d\nwait 15000\n", "--seed 3");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(test::state_number(run.state, "demo_mode"), 1) << run.state;
  EXPECT_GE(test::state_number(run.state, "score"), 1) << run.state;
  EXPECT_TRUE(read_bytes(dir / "zelmot.exe") == file) << "the computer's score was stored";
}

// Runs the script as the program's player would, as an unprivileged user unless `as_root` (and
// on POSIX systems with a time limit, which a hang would meet). On Windows the read-only
// attribute holds for everyone.
int run_headless(const std::filesystem::path& dir, const std::string& script, const std::string& extra_args,
                 bool as_root) {
  std::ofstream(dir / "script.txt") << script;
#ifdef _WIN32
  (void)as_root;
  return test::exit_status(std::system(
      test::in_dir(dir, "zelmot.exe",
                   "--headless --script script.txt --state state.json " + extra_args + " > stdout.txt 2> stderr.txt")
          .c_str()));
#else
  const std::string command = "cd '" + dir.string() +
                              "' && timeout 120 ./zelmot.exe --headless --script script.txt "
                              "--state state.json " +
                              extra_args + " > stdout.txt 2> stderr.txt";
  const pid_t child = ::fork();
  if (child == 0) {
    if (!as_root && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(78);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

int run_unprivileged(const std::filesystem::path& dir, const std::string& script, const std::string& extra_args = "") {
  return run_headless(dir, script, extra_args, false);
}

// The program with `table` as a file that only root may write, in a folder open to all.
std::vector<uint8_t> store_read_only(const std::filesystem::path& dir, const std::vector<uint8_t>& image,
                                     const ScoreTable& table) {
  const std::vector<uint8_t> file = with_record(image, encode_record(table, 0));
  write_bytes(dir / "zelmot.exe", file);
#ifdef _WIN32
  SetFileAttributesA((dir / "zelmot.exe").string().c_str(), FILE_ATTRIBUTE_READONLY);
#else
  ::chmod((dir / "zelmot.exe").c_str(), 0555);
  ::chmod(dir.c_str(), 0777);
#endif
  return file;
}

// Lets the scratch folder go again.
void make_writable(const std::filesystem::path& dir) {
#ifdef _WIN32
  SetFileAttributesA((dir / "zelmot.exe").string().c_str(), FILE_ATTRIBUTE_NORMAL);
#else
  (void)dir;
#endif
}

// A record that cannot be stored: the game plays on with the results in memory, says why once
// and ends non-zero.
TEST(ProgramRecordRun, AnUnstorableRecordKeepsTheGameGoingAndEndsNonZero) {
  struct Case {
    const char* what;
    bool as_root;
    void (*spoil)(const std::filesystem::path& dir);
    const char* message;
  };
  const Case cases[] = {
      {"a read-only file", false, [](const std::filesystem::path&) {}, "cannot store the best results in zelmot.exe"},
#ifndef _WIN32
      // Root may write any file, yet a file no one may write stays as it is.
      {"a read-only file, as root", true, [](const std::filesystem::path&) {},
       "cannot store the best results in zelmot.exe: Permission denied"},
      // Opened as a lock, a pipe would wait for a writer for ever.
      {"a pipe for the lock", true,
       [](const std::filesystem::path& dir) {
         ::chmod((dir / "zelmot.exe").c_str(), 0755);
         ::mkfifo((dir / "zelmot.exe.lock").c_str(), 0666);
       },
       "cannot store the best results in zelmot.exe: zelmot.exe.lock is not a plain file; remove it"},
      {"a folder for the lock", false,
       [](const std::filesystem::path& dir) {
         ::chmod((dir / "zelmot.exe").c_str(), 0777);
         std::filesystem::create_directory(dir / "zelmot.exe.lock");
       },
       "cannot store the best results in zelmot.exe: zelmot.exe.lock is not a plain file; remove it"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> image;
    const test::ScratchDir dir = dir_with_bare_program("unstorable", image);
    // Stored scores of 0: each game's result enters the table, above them.
    const std::vector<uint8_t> file = store_read_only(dir, image, fresh_table({0, 0, 0, 0, 0, 0, 0, 0}));
    c.spoil(dir);

    const int status = run_headless(dir,
                                    "wait 500\nkey Enter\n"   // ends the opening
                                    "wait 1000\nkey Enter\n"  // leaves the credits
                                    "wait 1000\nkey Enter\n"  // plays
                                    "wait 1000\nkey Alt+A\n"  // ends the game
                                    "wait 4500\nkey y\n"      // after the game-over sequence, plays again
                                    "wait 8000\nkey Enter\n"  // after the new-game transition
                                    "wait 1000\nkey Alt+A\n"
                                    "wait 4500\nkey n\n"
                                    "wait 1000\n",
                                    "", c.as_root);
    if (status == 77) GTEST_SKIP() << "cannot run as a user that is not root";
    const std::string error_output = test::read_text(dir / "stderr.txt");
    const std::string state = test::read_text(dir / "state.json");

    EXPECT_EQ(status, 1) << error_output;
    EXPECT_EQ(std::count(error_output.begin(), error_output.end(), '\n'), 1) << error_output;
    EXPECT_NE(error_output.find(c.message), std::string::npos) << error_output;
    // The summary's table is the file's; both games' results, kept in memory to the end, are
    // listed apart, in the order played. (Each game earns the entry points of its first piece,
    // whatever kind that is.)
    const std::string zero = "{\"name\": \"Zelmot  \", \"score\": 0}";
    std::string zeros = zero;
    for (int k = 1; k < HIGH_SCORE_COUNT; ++k) zeros += ", " + zero;
    EXPECT_NE(state.find("\"high_scores\": [" + zeros + "],\n"), std::string::npos) << state;
    const std::size_t at = state.find("\"unsaved_results\": [");
    ASSERT_NE(at, std::string::npos) << state;
    const std::string unsaved = state.substr(at);
    const size_t first = unsaved.find("{\"name\": \"Pelkin  \"");
    const size_t second = unsaved.find("{\"name\": \"Pelkin  \"", first + 1);
    EXPECT_EQ(first, std::string("\"unsaved_results\": [").size()) << state;
    EXPECT_LT(second, unsaved.find("]")) << state;
    EXPECT_EQ(read_bytes(dir / "zelmot.exe"), file);
    make_writable(dir);
  }
}

// A copy whose results cannot be kept says so as it starts, before any result is lost (and the
// run, which lost none, still ends well); a copy that can keep them says nothing.
TEST(ProgramRecordRun, AProgramFileThatCannotBeWrittenIsSaidAtTheStart) {
  for (const bool read_only : {true, false}) {
    std::vector<uint8_t> image;
    const test::ScratchDir dir = dir_with_bare_program("unsaveable", image);
    (void)store_read_only(dir, image, fresh_table());
    if (!read_only) make_writable(dir);
#ifndef _WIN32
    if (!read_only) ::chmod((dir / "zelmot.exe").c_str(), 0777);
#endif
    const int status = run_unprivileged(dir, "wait 300\n");  // ends in the opening
    if (status == 77) GTEST_SKIP() << "cannot run as a user that is not root";
    const std::string error_output = test::read_text(dir / "stderr.txt");
    EXPECT_EQ(status, 0) << error_output;
    const bool said = error_output.find("zelmot: cannot store the best results in zelmot.exe: Permission denied") !=
                      std::string::npos;
    EXPECT_EQ(said, read_only) << error_output;
    EXPECT_EQ(std::count(error_output.begin(), error_output.end(), '\n'), read_only ? 1 : 0) << error_output;
    make_writable(dir);
  }
}

TEST(ProgramRecordRun, AResetThatCannotBeWrittenEndsNonZero) {
  std::vector<uint8_t> image;
  const test::ScratchDir dir = dir_with_bare_program("reset-read-only", image);
  const std::vector<uint8_t> file = store_read_only(dir, image, fresh_table({9, 8, 7, 6, 5, 4, 3, 2}));

  const int status = run_unprivileged(dir, QUIT_FROM_THE_MENU, "/r");
  if (status == 77) GTEST_SKIP() << "cannot run as a user that is not root";
  const std::string error_output = test::read_text(dir / "stderr.txt");
  EXPECT_EQ(status, 1) << error_output;
  EXPECT_NE(error_output.find("cannot store the best results in zelmot.exe: Permission denied"), std::string::npos)
      << error_output;
  EXPECT_EQ(read_bytes(dir / "zelmot.exe"), file);
  make_writable(dir);
}

}  // namespace
