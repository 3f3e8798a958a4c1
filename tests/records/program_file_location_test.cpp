#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "records/program_file_location.h"
#include "tests/records/record_test_support.h"

namespace {

namespace fs = std::filesystem;

using ProgramFileLocation = InScratchDir;

// The current folder's zelmot.exe comes first; the running program's own file stands in only
// where the folder holds nothing of that name, and when neither serves the reason names both.
TEST_F(ProgramFileLocation, TheCurrentFolderFirstThenTheProgramsOwnFile) {
  const fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directory(elsewhere);
  write_bytes(elsewhere / "game", program_image());
  const std::string own = (elsewhere / "game").string();
  struct Case {
    const char* what;
    bool file_here;
    bool folder_here;  // a folder named zelmot.exe in its place
    std::optional<std::string> own_file;
    std::string path;     // expected, empty for none
    const char* problem;  // a piece of the expected reason
  };
  const Case cases[] = {
      {"here, with an own file", true, false, own, "zelmot.exe", nullptr},
      {"here, own file unknown", true, false, std::nullopt, "zelmot.exe", nullptr},
      {"not here: the own file", false, false, own, own, nullptr},
      {"neither", false, false, std::nullopt, "", "and the running program cannot tell its own file"},
      {"own file gone", false, false, (elsewhere / "gone").string(), "", "own file "},
      {"own file a folder", false, false, elsewhere.string(), "", "is a directory, not the program file"},
      {"a folder in its place", false, true, own, "", ") is a directory, not the program file"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_ / "zelmot.exe");
    if (c.file_here) write_program_file(program_image());
    if (c.folder_here) fs::create_directory(dir_ / "zelmot.exe");
    const program_file::Location found = program_file::locate(c.own_file);
    EXPECT_EQ(found.path, c.path) << c.what;
    if (c.problem == nullptr) {
      EXPECT_FALSE(found.problem) << c.what << ": " << *found.problem;
    } else {
      ASSERT_TRUE(found.problem) << c.what;
      EXPECT_NE(found.problem->find(c.problem), std::string::npos) << c.what << ": " << *found.problem;
      EXPECT_EQ(found.problem->rfind("zelmot.exe ", 0), 0u) << c.what << ": " << *found.problem;
    }
  }
}

TEST(RunningProgramFile, IsThisTestProgramsOwnFile) {
  const std::optional<std::string> own = program_file::running_program_file();
  ASSERT_TRUE(own);
  EXPECT_EQ(fs::path(*own).stem(), "zelmot_tests") << *own;
  EXPECT_TRUE(fs::is_regular_file(*own)) << *own;
}

}  // namespace
