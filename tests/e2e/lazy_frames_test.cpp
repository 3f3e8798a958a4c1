// The headless runner renders the screen only for its shots. Every end-to-end script run that
// way must leave the same shots and the same state, byte for byte, as a run that takes every
// changed frame as the window does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/run_program.h"

namespace {

TEST(LazyFrames, ShotsAndStateMatchARunThatTakesEveryFrame) {
  const auto scripts = std::filesystem::path(ZELMOT_SOURCE_DIR) / "tests" / "e2e" / "scripts";
  for (const auto& entry : std::filesystem::directory_iterator(scripts)) {
    const std::string script = test::read_text(entry.path());
    const test::ScratchDir lazy_dir("lazy");
    const test::ScratchDir eager_dir("eager");
    const auto lazy = test::run_script(lazy_dir, script, "--seed 3");
    const auto eager = test::run_script(eager_dir, script, "--seed 3 --every-frame");
    const std::string name = entry.path().filename().string();
    ASSERT_EQ(lazy.status, 0) << name << lazy.stderr_text;
    ASSERT_EQ(eager.status, 0) << name << eager.stderr_text;
    EXPECT_FALSE(lazy.state.empty()) << name;
    EXPECT_EQ(lazy.state, eager.state) << name;
    int shots = 0;
    for (const auto& shot : std::filesystem::directory_iterator(eager_dir)) {
      if (shot.path().extension() != ".png") continue;
      ++shots;
      EXPECT_EQ(test::read_text(lazy_dir / shot.path().filename()), test::read_text(shot.path()))
          << name << ": " << shot.path().filename();
    }
    EXPECT_GT(shots, 0) << name;
  }
}

}  // namespace
