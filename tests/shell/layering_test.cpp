// Which folder may include which: the folders of the program stand in ranks (the table below,
// written down in docs/architecture.md), and a folder includes only folders of a lower rank. The
// hosts stand beside the game: they include only the machine, and only the shell picks one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Folder {
  const char* name;
  int rank;
};

// clang-format off
constexpr Folder FOLDERS[] = {
    {"machine", 0},
    {"common", 1}, {"hosts", 1},
    {"display", 2},
    {"sound", 3},
    {"boss", 4}, {"engine", 4},
    {"records", 5}, {"sequences", 5},
    {"menus", 6},
    {"computer", 7}, {"play", 7},
    {"shell", 8},
};
// clang-format on

// Folders with sources that are not part of the program: the tests, the tools, the benchmarks,
// the page's own main() and the installed launcher (a program of its own that shares the
// record's code).
const std::set<std::string> OUTSIDE_THE_PROGRAM = {"tests", "tools", "bench", "web", "assets", "desktop"};

const Folder* folder_named(const std::string& name) {
  for (const Folder& f : FOLDERS)
    if (name == f.name) return &f;
  return nullptr;
}

// Empty when a file in folder `from` may include a header of folder `to`; else why not, with
// both folders named.
std::string layering_fault(const std::string& from, const std::string& to) {
  if (from == to) return "";
  const Folder* a = folder_named(from);
  const Folder* b = folder_named(to);
  if (a == nullptr || b == nullptr) return (a == nullptr ? from : to) + " is missing from the table of ranks";
  if (to == "hosts" && from != "shell") return from + " may not include hosts: only shell picks a host";
  if (b->rank < a->rank) return "";
  return from + " (rank " + std::to_string(a->rank) + ") may not include " + to + " (rank " + std::to_string(b->rank) +
         "): only folders of a lower rank";
}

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

bool holds_sources(const fs::path& dir) {
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const auto ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) return true;
  }
  return false;
}

TEST(Layering, TheRuleNamesBothFolders) {
  const struct {
    const char* from;
    const char* to;
    const char* fault;  // "" where the include is allowed
  } cases[] = {
      {"menus", "display", ""},
      {"play", "menus", ""},
      {"shell", "hosts", ""},
      {"hosts", "machine", ""},
      {"display", "menus", "display (rank 2) may not include menus (rank 6): only folders of a lower rank"},
      {"computer", "play", "computer (rank 7) may not include play (rank 7): only folders of a lower rank"},
      {"machine", "common", "machine (rank 0) may not include common (rank 1): only folders of a lower rank"},
      {"hosts", "display", "hosts (rank 1) may not include display (rank 2): only folders of a lower rank"},
      {"menus", "hosts", "menus may not include hosts: only shell picks a host"},
      {"engine", "gadgets", "gadgets is missing from the table of ranks"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(layering_fault(c.from, c.to), c.fault) << c.from << " -> " << c.to;
  }
}

TEST(Layering, EveryFolderIncludesOnlyFoldersOfALowerRank) {
  for (const Folder& folder : FOLDERS) {
    for (const Include& include : includes_under(folder.name)) {
      // Generated headers (the build's stored tables) are not in the source tree.
      if (!include.project || !fs::exists(fs::path(ZELMOT_SOURCE_DIR) / include.header)) continue;
      EXPECT_EQ(layering_fault(folder.name, include.folder()), "") << include;
    }
  }
}

TEST(Layering, EveryFolderOfTheProgramHasARank) {
  for (const auto& entry : fs::directory_iterator(ZELMOT_SOURCE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name[0] == '.' || name.rfind("build", 0) == 0 || OUTSIDE_THE_PROGRAM.count(name))
      continue;
    if (holds_sources(entry.path())) {
      EXPECT_NE(folder_named(name), nullptr) << name << " is missing from the table";
    }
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
