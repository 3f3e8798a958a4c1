// Which folder may include which: shell/ sits on top of the game, common/ at its bottom, and the
// command line knows nothing of the window host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
  std::string file;      // folder/name of the including file
  std::string header;    // as written between the quotes or the angle brackets
  bool project = false;  // in quotes: one of the project's own headers

  // The project folder of the header ("shell" for "shell/startup.h").
  std::string folder() const { return project ? header.substr(0, header.find('/')) : ""; }
};

std::ostream& operator<<(std::ostream& out, const Include& i) { return out << i.file << ": " << i.header; }

// The includes of every source file under `folder`.
std::vector<Include> includes_under(const std::string& folder) {
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(ZELMOT_SOURCE_DIR) / folder)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("#include ", 0) != 0 || line.size() < 11) continue;
      const bool project = line[9] == '"';
      const auto end = line.find(project ? '"' : '>', 10);
      if (end == std::string::npos) continue;
      found.push_back({folder + "/" + entry.path().filename().string(), line.substr(10, end - 10), project});
    }
  }
  return found;
}

TEST(Layering, TheShellIsOnTopAndCommonAtTheBottom) {
  for (const char* folder :
       {"engine", "display", "sound", "menus", "sequences", "computer", "boss", "records", "common"}) {
    for (const Include& include : includes_under(folder)) EXPECT_NE(include.folder(), "shell") << include;
  }
  for (const Include& include : includes_under("common")) {
    if (!include.project) continue;
    EXPECT_TRUE(include.folder() == "common" || include.folder() == "machine") << include;
  }
}

// The command line's options and the window's options they fill in.
TEST(Layering, TheCommandLineNeedsNoWindowHost) {
  std::vector<Include> includes = includes_under("shell");
  for (const Include& include : includes_under("hosts")) includes.push_back(include);
  for (const Include& include : includes) {
    if (include.file.rfind("shell/command_line.", 0) != 0 && include.file.rfind("hosts/window_options.", 0) != 0)
      continue;
    EXPECT_EQ(include.header.find("host_sdl"), std::string::npos) << include;
    EXPECT_EQ(include.header.find("SDL"), std::string::npos) << include;
  }
}

}  // namespace
