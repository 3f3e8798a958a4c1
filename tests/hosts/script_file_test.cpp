// Reading a script file: anything that is not a readable script of sane size is an error with
// a reason, never an empty script.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "hosts/script.h"

namespace {

class ScriptFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelmot-script-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ScriptFile, OddFilesAreErrorsWithTheirReason) {
  std::ofstream(dir_ / "good.txt") << "wait 10\nkey Enter\n";
  std::filesystem::create_directory(dir_ / "folder");
  {
    std::ofstream big(dir_ / "big.txt");
    const std::string line(1023, '#');
    for (std::size_t i = 0; i <= pc::MAX_SCRIPT_BYTES / 1024; ++i) big << line << '\n';
  }
  struct Case {
    const char* name;
    bool ok;
    const char* reason;
  };
  const Case cases[] = {
      {"good.txt", true, ""},
      {"folder", false, "it is a directory"},
      {"big.txt", false, "it is larger than 64 MiB"},
      {"missing.txt", false, "No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string text = "left over";
    std::string error;
    EXPECT_EQ(pc::read_script_file((dir_ / c.name).string(), text, error), c.ok) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
    EXPECT_EQ(text, c.ok ? "wait 10\nkey Enter\n" : "") << c.name;
  }
}

TEST_F(ScriptFile, APipeThatNeverEndsStopsAtTheLimit) {
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A writer that would go on for ever; the reader gives up after the limit and closes, which
  // ends the writer with EPIPE.
  std::thread writer([&] {
    std::signal(SIGPIPE, SIG_IGN);
    std::FILE* out = std::fopen(fifo.c_str(), "w");
    if (out == nullptr) return;
    std::string chunk;
    while (chunk.size() < 65536) chunk += "wait 1\n";
    while (std::fwrite(chunk.data(), 1, chunk.size(), out) == chunk.size()) {}
    std::fclose(out);
  });
  std::string text;
  std::string error;
  EXPECT_FALSE(pc::read_script_file(fifo, text, error));
  EXPECT_EQ(error, "it is larger than 64 MiB");
  writer.join();
}

TEST(ScriptLimits, InputEventsStayWithinTheCap) {
  std::vector<pc::ScriptAction> actions;
  pc::ScriptError error;
  // Each typed capital is four events (Shift down, the key down and up, Shift up): a quarter of
  // the cap fits in a line, one more character does not, nor lines that add up to more.
  const std::string quarter(pc::MAX_SCRIPT_EVENTS / 4, 'A');
  EXPECT_TRUE(pc::parse_script("type " + quarter + "\n", actions, error)) << error.message;
  const std::string too_many = "more than " + std::to_string(pc::MAX_SCRIPT_EVENTS) + " input events and shots";
  EXPECT_FALSE(pc::parse_script("type " + quarter + "A\n", actions, error));
  EXPECT_EQ(error.message, too_many);
  const std::string line = "type " + std::string(1024, 'A') + "\n";  // 4096 events
  std::string lines;
  for (std::size_t i = 0; i <= pc::MAX_SCRIPT_EVENTS / 4096; ++i) lines += line;
  EXPECT_FALSE(pc::parse_script(lines, actions, error));
  EXPECT_EQ(error.message, too_many);
  EXPECT_EQ(error.line, static_cast<int>(pc::MAX_SCRIPT_EVENTS / 4096 + 1));
  // Shots count too: a file of nothing else is held as one action a line.
  std::string shots;
  for (std::size_t i = 0; i <= pc::MAX_SCRIPT_EVENTS; ++i) shots += "shot a\n";
  EXPECT_FALSE(pc::parse_script(shots, actions, error));
  EXPECT_EQ(error.message, too_many);
  EXPECT_EQ(error.line, static_cast<int>(pc::MAX_SCRIPT_EVENTS + 1));
}

// The runner lives through every moment of a script's time, so it ends at most a day after
// the script's start; a line ends at 1 MiB, so no line is read in more than linear time.
TEST(ScriptLimits, TimeAndLinesStayWithinTheirBounds) {
  const std::string day = std::to_string(pc::MAX_SCRIPT_DURATION);
  const std::string day_after_5 = std::to_string(pc::MAX_SCRIPT_DURATION + 5);
  const std::string past_day_after_5 = std::to_string(pc::MAX_SCRIPT_DURATION + 6);
  const std::string many_shifts = "key " + [] {
    std::string s;
    while (s.size() + 6 < pc::MAX_SCRIPT_LINE_BYTES - 8) s += "Shift+";
    return s;
  }() + "a";
  struct Case {
    std::string script;
    int bad_line;  // 0: accepted
    std::string message;
  };
  const Case cases[] = {
      {"wait 86400000\n", 0, ""},
      {"wait 86400000\nwait 1\n", 2, "wait makes the script too long: more than a day"},
      {"wait 100000000000\n", 1, "wait makes the script too long: more than a day"},
      {"wait 9223372036854775807\n", 1, "wait makes the script too long: more than a day"},
      {"at " + day + "\n", 0, ""},
      {"at 9223372036854775807\n", 1, "at makes the script too long: more than a day"},
      // The day counts from the recorded start.
      {"start 5\nat " + day_after_5 + "\n", 0, ""},
      {"start 5\nat " + past_day_after_5 + "\n", 2, "at makes the script too long: more than a day"},
      {"start 5\nwait 1\nat " + past_day_after_5 + "\n", 3, "at makes the script too long: more than a day"},
      {"start 9223372036854775807\n", 1, "start takes a time in clocks up to " + std::to_string(pc::MAX_SCRIPT_START)},
      {many_shifts + "\n", 0, ""},
      {"# " + std::string(pc::MAX_SCRIPT_LINE_BYTES, '#') + "\n", 1, "the line is longer than 1 MiB"},
      {"wait 1\n" + std::string(pc::MAX_SCRIPT_LINE_BYTES + 1, ' '), 2, "the line is longer than 1 MiB"},
      // Words past the most any verb takes are not kept, but still make the line wrong.
      {"wait 1" + std::string(1 << 19, ' ') + "1\n", 1, "wait takes a number of milliseconds"},
      {"mouse move 1 1 " +
           [] {
             std::string words;
             while (words.size() < 400'000) words += "1 ";
             return words;
           }() +
           "\n",
       1, "mouse takes 'move DX DY', 'press left|right' or 'release left|right'"},
  };
  for (const Case& c : cases) {
    std::vector<pc::ScriptAction> actions;
    pc::ScriptError error;
    pc::ScriptSettings settings;
    const std::string shown = c.script.substr(0, 40);
    EXPECT_EQ(pc::parse_script(c.script, actions, error, &settings), c.bad_line == 0) << shown;
    EXPECT_EQ(error.line, c.bad_line) << shown;
    EXPECT_EQ(error.message, c.message) << shown;
  }
  // Every Shift+ of the long line is held round the key.
  std::vector<pc::ScriptAction> actions;
  pc::ScriptError error;
  ASSERT_TRUE(pc::parse_script(many_shifts + "\n", actions, error));
  const std::size_t shifts = (many_shifts.size() - 5) / 6;
  EXPECT_EQ(actions.front().events.size(), 2 * shifts + 2);
}

}  // namespace
