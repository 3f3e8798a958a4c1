// The manual page (desktop/zelmot.6.in) describes every option that `zelmot.exe --help` lists.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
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
  const std::regex option("--[a-z][a-z-]*");
  int options = 0;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it) {
    ++options;
    // In roff every '-' of an option is written "\-".
    const std::string roff = std::regex_replace(it->str(), std::regex("-"), "\\-");
    EXPECT_NE(page.str().find(roff), std::string::npos) << it->str() << " is missing from desktop/zelmot.6.in";
  }
  EXPECT_GT(options, 10);
}

}  // namespace
