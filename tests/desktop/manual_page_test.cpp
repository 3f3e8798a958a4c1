// The manual page (desktop/zelmot.6.in) describes every option that `zelmot.exe --help` lists.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/command_line.h"

namespace {

TEST(ManualPage, DescribesEveryOptionOfTheHelp) {
  std::ifstream in(ZELMOT_SOURCE_DIR "/desktop/zelmot.6.in");
  std::ostringstream page;
  page << in.rdbuf();
  ASSERT_FALSE(page.str().empty());
  const std::string help = usage_text();
  int options = 0;
  for (size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at)) {
    size_t end = at + 2;
    while (end < help.size() && (help[end] == '-' || std::islower(static_cast<unsigned char>(help[end])))) ++end;
    const std::string option = help.substr(at, end - at);
    at = end;
    if (option.size() < 3) continue;
    ++options;
    // In roff every '-' of an option is written "\-".
    std::string roff;
    for (char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.str().find(roff), std::string::npos) << option << " is missing from desktop/zelmot.6.in";
  }
  EXPECT_GT(options, 10);
}

}  // namespace
