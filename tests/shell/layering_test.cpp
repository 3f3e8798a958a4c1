// Which folder may include which: the folders of the program stand in ranks (the table below,
// written down in docs/architecture.md), and a folder includes only folders of a lower rank. The
// hosts stand beside the game: they include only the machine, and only the shell picks one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"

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
// the page's own main(), the installed launcher (a program of its own that shares the record's
// code) and the build's own empty program that links each library alone.
const std::set<std::string> OUTSIDE_THE_PROGRAM = {"tests", "tools", "bench", "web", "assets", "desktop", "cmake"};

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
  // For a quoted include, the file it names relative to the source root (a relative include
  // resolved from the including file's folder first, as the compiler does); "generated" for one
  // of the build's generated tables; empty when it resolves nowhere.
  std::string resolved;

  // The project folder of the header ("shell" for "shell/startup.h").
  std::string folder() const { return resolved.substr(0, resolved.find('/')); }
};

std::ostream& operator<<(std::ostream& out, const Include& i) { return out << i.file << ": " << i.header; }

// The header of an include directive (`#include "x.h"`, `  #  include <y>`), with whether it is
// quoted; nothing when the line is no include.
std::optional<std::pair<std::string, bool>> included_header(const std::string& line) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return std::nullopt;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::nullopt;
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return std::nullopt;
  const bool quoted = line[at] == '"';
  const auto end = line.find(quoted ? '"' : '>', at + 1);
  if (end == std::string::npos) return std::nullopt;
  return std::pair{line.substr(at + 1, end - at - 1), quoted};
}

// Where a quoted include of `header` from `including_dir` (relative to `root`) leads: the
// including file's folder, then the source root, then the build's generated files.
std::string resolve_include(const fs::path& root, const fs::path& generated, const fs::path& including_dir,
                            const std::string& header) {
  for (const fs::path& base : {root / including_dir, root}) {
    const fs::path candidate = (base / header).lexically_normal();
    if (fs::is_regular_file(candidate)) return candidate.lexically_relative(root).generic_string();
  }
  if (fs::is_regular_file(generated / header)) return "generated";
  return "";
}

// The includes of every source file under `folder`.
std::vector<Include> includes_under(const std::string& folder) {
  const fs::path root = fs::path(ZELMOT_SOURCE_DIR);
  const fs::path generated = fs::path(ZELMOT_BUILD_DIR) / "generated";
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const fs::path dir = entry.path().parent_path().lexically_relative(root);
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      const auto header = included_header(line);
      if (!header) continue;
      Include include{folder + "/" + entry.path().filename().string(), header->first, header->second, ""};
      if (include.project) include.resolved = resolve_include(root, generated, dir, include.header);
      found.push_back(include);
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

// The directives a reader must see, however they are written.
TEST(Layering, IncludeDirectivesAreReadAsTheCompilerReadsThem) {
  const struct {
    const char* line;
    const char* header;  // "" for a line that is no include
    bool quoted;
  } cases[] = {
      {"#include \"engine/well.h\"", "engine/well.h", true},
      {"  #include \"menus/main_menu.h\"", "menus/main_menu.h", true},
      {"#  include <vector>", "vector", false},
      {"\t#include\t\"../menus/option_windows.h\"  // why", "../menus/option_windows.h", true},
      {"// #include \"shell/startup.h\"", "", false},
      {"#included \"x.h\"", "", false},
      {"#pragma once", "", false},
  };
  for (const auto& c : cases) {
    const auto header = included_header(c.line);
    EXPECT_EQ(header ? header->first : "", c.header) << c.line;
    if (header) {
      EXPECT_EQ(header->second, c.quoted) << c.line;
    }
  }
}

// A relative include is a folder's include like any other; one that resolves nowhere is a fault
// of its own, so that nothing slips past the ranks unread.
TEST(Layering, IncludesResolveFromTheIncludingFolderThenTheRoot) {
  const fs::path root = test::make_temp_dir("zelmot-layering-");
  for (const char* file : {"engine/well.h", "menus/option_windows.h", "hosts/png/screen_png.h"}) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << "";
  }
  const fs::path generated = root / "build_generated";
  fs::create_directories(generated / "pictures");
  std::ofstream(generated / "pictures" / "tables.h") << "";
  const struct {
    const char* dir;
    const char* header;
    const char* resolved;
  } cases[] = {
      {"engine", "../menus/option_windows.h", "menus/option_windows.h"},
      {"engine", "menus/option_windows.h", "menus/option_windows.h"},
      {"engine", "well.h", "engine/well.h"},
      {"hosts/png", "screen_png.h", "hosts/png/screen_png.h"},
      {"display", "pictures/tables.h", "generated"},
      {"engine", "menus/no_such_header.h", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolve_include(root, generated, c.dir, c.header), c.resolved) << c.dir << ": " << c.header;
  }
  fs::remove_all(root);
}

TEST(Layering, EveryFolderIncludesOnlyFoldersOfALowerRank) {
  for (const Folder& folder : FOLDERS) {
    for (const Include& include : includes_under(folder.name)) {
      if (!include.project) continue;
      if (include.resolved.empty()) {
        ADD_FAILURE() << include << " resolves to no file of the sources or the build";
        continue;
      }
      // The build's generated tables are data, drawn from the assets by the tools.
      if (include.resolved == "generated") continue;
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
