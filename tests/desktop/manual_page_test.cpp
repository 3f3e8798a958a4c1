// The manual page (desktop/zelmot.6.in) describes every option that `zelmot.exe --help` lists.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

bool lower_or_dash(char c) { return (c >= 'a' && c <= 'z') || c == '-'; }

// Every "--word" of the text (a word of lower-case letters and dashes, starting with a letter).
std::vector<std::string> long_options(const std::string& text) {
  std::vector<std::string> found;
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
    std::size_t end = at + 2;
    if (end >= text.size() || text[end] < 'a' || text[end] > 'z') continue;
    while (end < text.size() && lower_or_dash(text[end])) ++end;
    found.push_back(text.substr(at, end - at));
  }
  return found;
}

TEST(ManualPage, DescribesEveryOptionOfTheHelp) {
  std::ifstream in(ZELMOT_SOURCE_DIR "/desktop/zelmot.6.in");
  std::ostringstream page;
  page << in.rdbuf();
  ASSERT_FALSE(page.str().empty());
  const std::vector<std::string> options = long_options(usage_text());
  for (const std::string& option : options) {
    // In roff every '-' of an option is written "\-".
    std::string roff;
    for (const char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.str().find(roff), std::string::npos) << option << " is missing from desktop/zelmot.6.in";
  }
  EXPECT_GT(options.size(), 10U);
}

}  // namespace
