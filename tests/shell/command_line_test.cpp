// The command line's one table of options: what the parser makes of them, and the manual page's
// and the README's lists of them.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string read_source(const char* name) {
  std::ifstream in(std::string(ZELMOT_SOURCE_DIR) + "/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "--scale mode" for every option of the table, and "/r".
std::multiset<std::string> options_of_the_table() {
  std::multiset<std::string> found = {"/r"};
  for (const CommandLineOption& o : command_line_options())
    found.insert(lower(std::string(o.name) + (o.value != nullptr ? std::string(" ") + o.value : "")));
  return found;
}

// The same from the README's table of options: its rows whose first cell is an option (the last
// one written there: "`-h`, `--help`" is --help).
std::multiset<std::string> options_of_the_readme() {
  std::multiset<std::string> found;
  std::istringstream in(read_source("README.md"));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| `", 0) != 0) continue;
    const std::string cell = line.substr(2, line.find(" |", 2) - 2);
    const size_t close = cell.rfind('`');
    const size_t open = cell.rfind('`', close - 1);
    const std::string option = cell.substr(open + 1, close - open - 1);
    if (option.rfind("--", 0) == 0 || option == "/r") found.insert(lower(option));
  }
  return found;
}

// The same from the manual page's OPTIONS section: the tag line after every .TP, with the value
// of a .BI tag (in italics after the option).
std::multiset<std::string> options_of_the_manual() {
  std::multiset<std::string> found;
  std::istringstream in(read_source("desktop/zelmot.6.in"));
  bool in_options = false;
  bool tag_next = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(".SH", 0) == 0) in_options = line == ".SH OPTIONS";
    const bool tag = tag_next;
    tag_next = in_options && line == ".TP";
    if (!in_options || !tag) continue;
    std::string plain;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line.compare(i, 2, "\\-") == 0) ++i;
      plain += line[i];
    }
    const size_t start = plain.find("--");
    if (start == std::string::npos) {
      if (plain.find("/r") != std::string::npos) found.insert("/r");
      continue;
    }
    size_t end = start;
    while (end < plain.size() && (plain[end] == '-' || std::islower(static_cast<unsigned char>(plain[end])))) ++end;
    std::string entry = plain.substr(start, end - start);
    if (plain.rfind(".BI", 0) == 0) {
      const size_t quote = plain.find('"', end);
      const size_t word = plain.find_first_not_of(' ', quote + 1);
      if (quote != std::string::npos && word != std::string::npos)
        entry += " " + plain.substr(word, plain.find('"', word) - word);
    }
    found.insert(lower(entry));
  }
  return found;
}

TEST(CommandLineOptions, TheManualAndTheReadmeListEveryOptionOfTheTable) {
  const std::multiset<std::string> table = options_of_the_table();
  EXPECT_EQ(options_of_the_readme(), table);
  EXPECT_EQ(options_of_the_manual(), table);
  const std::string usage = usage_text();
  for (const CommandLineOption& o : command_line_options()) EXPECT_NE(usage.find(o.name), std::string::npos) << o.name;
}

TEST(CommandLineOptions, EachOptionSetsItsPartOrSaysWhatItTakes) {
  const struct {
    std::vector<const char*> args;
    const char* error;  // "" when the line is understood
  } cases[] = {
      {{"--seed", "4294967295", "--volume", "0", "--scale", "nearest", "/r"}, ""},
      {{"--headless", "--script", "s.txt", "--shots", "d", "--state", "f", "--wav", "w", "--every-frame"}, ""},
      {{"--seed", "4294967296"}, "--seed takes a number from 0 to 4294967295"},
      {{"--volume", "101"}, "--volume takes a number from 0 to 100"},
      {{"--scale", "wide"}, "--scale takes sharp, integer, square or nearest"},
      {{"--renderer", "gl"}, "--renderer takes auto, gpu or software"},
      {{"--trace"}, "--trace needs a value"},
      {{"--colour"}, "unknown option --colour"},
      {{"-x"}, "unknown option -x"},
      {{"/r", "-"}, ""},  // a lone dash is a word, as "/x" is
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--every-frame"}, "--script, --shots, --state, --wav and --every-frame go with --headless"},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = {"zelmot.exe"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine cl;
    std::string error;
    EXPECT_EQ(parse_command_line(static_cast<int>(argv.size()), argv.data(), cl, error), *c.error == 0) << c.error;
    EXPECT_EQ(error, c.error);
  }
  CommandLine cl;
  std::string error;
  const char* argv[] = {"zelmot.exe", "--seed", "7", "--volume", "40", "--scale", "square", "-h", "/r", "/r"};
  ASSERT_TRUE(parse_command_line(10, argv, cl, error)) << error;
  EXPECT_EQ(cl.seed, 7u);
  EXPECT_EQ(cl.window.audio.volume_percent, 40);
  EXPECT_EQ(cl.window.scale, pc::ScaleMode::square);
  EXPECT_TRUE(cl.help);
  EXPECT_TRUE(cl.reset_record);
}

}  // namespace
