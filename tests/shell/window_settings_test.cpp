// The window starts from its remembered settings file (here the window's size, on SDL's dummy
// video driver, which saves each presented frame as a BMP of the window's size); a broken line is
// named once and the game plays on; the file is not rewritten without a change. The headless
// runner neither reads nor writes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "tests/support/child_process.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* SETTINGS = "# mine\nwindow_width = 800\nwindow_height = 600\nvolume = loud\nmute = true\n";

std::pair<int32_t, int32_t> bmp_size(const fs::path& p) {
  const std::string b = test::read_text(p);
  if (b.size() < 26) return {0, 0};
  const auto le32 = [&](std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<std::size_t>(i)]);
    return static_cast<int32_t>(v);
  };
  return {le32(18), std::abs(le32(22))};
}

TEST(WindowSettings, TheWindowOpensAsTheFileRemembersAndABrokenLineIsNamedOnce) {
  const test::ScratchDir dir("window-settings");
  const fs::path conf = dir / "config/zelmot/zelmot.conf";
  fs::create_directories(conf.parent_path());
  std::ofstream(conf) << SETTINGS;
  const pid_t pid = test::start_program(dir, {"SDL_VIDEODRIVER=dummy", "SDL_VIDEO_DUMMY_SAVE_FRAMES=1",
                                              "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(pid, 0);
  const auto frame = dir / "SDL_window1-00000001.bmp";
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(frame) && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the frame written whole
  ::kill(pid, SIGTERM);
  const int status = test::wait_for_exit(pid, std::chrono::seconds(30));
  const std::string err = test::read_text(dir / "err.txt");
  EXPECT_EQ(status, 0) << err;
  EXPECT_EQ(bmp_size(frame), std::make_pair(800, 600)) << err;
  const std::string named = conf.string() + ":4: volume takes a number from 0 to 100";
  const auto at = err.find(named);
  EXPECT_NE(at, std::string::npos) << err;
  EXPECT_EQ(err.find(named, at + 1), std::string::npos) << err;
  EXPECT_EQ(test::read_text(conf), SETTINGS) << "nothing changed, nothing written";
}

TEST(WindowSettings, TheHeadlessRunnerNeitherReadsNorWritesThem) {
  const test::ScratchDir dir("headless-settings");
  const fs::path conf = dir / "config/zelmot/zelmot.conf";
  fs::create_directories(conf.parent_path());
  std::ofstream(conf) << SETTINGS;
  const char* before = std::getenv("XDG_CONFIG_HOME");
  const std::string kept = before != nullptr ? before : "";
  ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  const test::ProgramRun run = test::run_script(dir, "wait 500\n");
  if (before != nullptr) ::setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(run.stderr_text.find("zelmot.conf"), std::string::npos) << run.stderr_text;
  EXPECT_EQ(test::read_text(conf), SETTINGS);
}

}  // namespace
