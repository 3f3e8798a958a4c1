// Seeded runs whose every piece at rest is kept in the repository (tests/e2e/traces/NAME.trace):
// a change to the game's rules, its timing or its random numbers shows up here as a unified diff
// of the pieces. After a deliberate change, ZELMOT_UPDATE_TRACES=1 writes the new traces.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/run_program.h"

namespace {

const std::filesystem::path TRACES = std::filesystem::path(ZELMOT_SOURCE_DIR) / "tests/e2e/traces";

// `diff -u` of the two files, as text (none where the system has no diff).
std::string unified_diff(const std::filesystem::path& expected, const std::filesystem::path& actual) {
#ifdef _WIN32
  (void)expected;
  (void)actual;
  return "";
#else
  const std::string cmd = "diff -u '" + expected.string() + "' '" + actual.string() + "' 2>&1";
  std::string out;
  if (std::FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
  }
  return out;
#endif
}

class TraceRegression : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Runs, TraceRegression, ::testing::Values("demonstration", "player_game", "options_game"),
                         [](const auto& p) { return std::string(p.param); });

TEST_P(TraceRegression, EveryPieceAtRestAsKept) {
  const std::string name = GetParam();
  const test::ScratchDir dir("trace-" + name);
  const std::string cmd = test::in_dir(dir, "zelmot.exe",
                                       "--headless --script \"" + (TRACES / (name + ".txt")).string() +
                                           "\" --trace run.trace > " + test::NULL_DEVICE + " 2> err.txt");
  ASSERT_EQ(test::exit_status(std::system(cmd.c_str())), 0) << test::read_text(dir / "err.txt");
  const auto expected = TRACES / (name + ".trace");
  const std::string actual = test::read_text(dir / "run.trace");
  if (std::getenv("ZELMOT_UPDATE_TRACES") != nullptr) {
    std::ofstream(expected, std::ios::binary) << actual;
    GTEST_SKIP() << "wrote " << expected;
  }
  ASSERT_TRUE(std::filesystem::exists(expected)) << expected << " is missing (ZELMOT_UPDATE_TRACES=1 writes it)";
  EXPECT_TRUE(actual == test::read_text(expected)) << unified_diff(expected, dir / "run.trace");
}

}  // namespace
