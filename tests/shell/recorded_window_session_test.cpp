// A session played in the real window (under a virtual X server, typed by xdotool) and recorded
// with --record replays under --headless to the same pieces at rest in the same places, with the
// same scores and the same random states, each within a tick of the same time. The window's own
// keys on the way (mute, screenshot) do their work and never reach the game; the mute is
// remembered in the settings file. (The window spends real time drawing that the runner's
// virtual clock does not have, so a piece that comes to rest close to a tick's end may be seen
// resting in the next one.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/png_reader.h"
#include "tests/support/child_process.h"
#include "tests/support/run_program.h"
#include "tests/support/virtual_display.h"

namespace {

// A trace line's tick, and the rest of the line.
std::pair<long long, std::string> split_tick(const std::string& line) {
  const auto space = line.find(' ', 5);
  return {std::stoll(line.substr(5, space - 5)), line.substr(space)};
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Through the opening, the credits and the menu's Play, then moves, a held key that repeats,
// turns and drops at uneven times, the mute and screenshot keys (the title is printed after
// each).
constexpr const char* TYPING =
    "search --sync --classname zelmot windowfocus sleep 0.5 "
    "key Return sleep 1 key Return sleep 1 key Return sleep 1.5 "
    "key Left sleep 0.2 key Left sleep 0.5 key space sleep 1.5 "
    "keydown Right sleep 0.8 keyup Right key Down sleep 0.4 key space sleep 0.7 "
    "key ctrl+F8 sleep 0.2 getwindowname key ctrl+F5 sleep 0.5 getwindowname sleep 0.3 "
    "key Down sleep 0.1 key Down sleep 0.3 key space sleep 2";
// Then Alt+Q on its own: the program may close its window before xdotool has let go of the
// keys, and xdotool then fails on the window that has gone (BadWindow). Its status says nothing;
// the program's own orderly end is the check.
constexpr const char* QUITTING = "key alt+q";

TEST(RecordedWindowSession, ReplaysHeadlessToTheSameTrace) {
  ASSERT_TRUE(test::on_path("Xvfb") && test::on_path("xdotool"))
      << "Xvfb and xdotool are needed (scripts/install-deps.sh)";
  const test::ScratchDir dir("window-record");
  const test::VirtualDisplay display(dir);
  ASSERT_FALSE(display.name().empty()) << test::read_text(dir / "xvfb.txt");
  const std::string display_env = "DISPLAY=" + display.name();
  const std::string pictures_env = "XDG_PICTURES_DIR=" + (dir / "pictures").string();

  const pid_t game = test::start_program(
      dir,
      {display_env.c_str(), pictures_env.c_str(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
       "ASAN_OPTIONS=detect_leaks=0"},
      "./zelmot.exe", {"--seed", "4242", "--no-gamepad", "--record", "recorded.txt", "--trace", "played.trace"});
  ASSERT_GT(game, 0);
  const std::string typing =
      "cd '" + dir.string() + "' && " + display_env + " timeout 120 xdotool " + TYPING + " > xdotool.txt 2>&1";
  const int typed = std::system(typing.c_str());
  const std::string quitting =
      "cd '" + dir.string() + "' && " + display_env + " timeout 30 xdotool " + QUITTING + " > xdotool-quit.txt 2>&1";
  const int quit_typed = typed == 0 ? std::system(quitting.c_str()) : -1;
  const int status = test::wait_for_exit(game, std::chrono::seconds(30));
  const std::string logs = "xdotool: " + test::read_text(dir / "xdotool.txt") + "\nxdotool (Alt+Q, status " +
                           std::to_string(quit_typed) + "): " + test::read_text(dir / "xdotool-quit.txt") +
                           "\nzelmot: " + test::read_text(dir / "err.txt");
  ASSERT_EQ(typed, 0) << typing << "\n" << logs;
  ASSERT_EQ(status, 0) << "Alt+Q ends the program the orderly way; " << logs;
  // The mute key: the title says so; the screenshot: a 4:3 picture, and the title says where.
  const std::string titles = test::read_text(dir / "xdotool.txt");
  EXPECT_NE(titles.find("sound off"), std::string::npos) << titles;
  const auto shot = dir / "pictures/zelmot/zelmot-0001.png";
  EXPECT_NE(titles.find(shot.string()), std::string::npos) << titles;
  test::Picture picture;
  ASSERT_TRUE(test::read_png(shot.string(), picture)) << shot;
  EXPECT_EQ(picture.width, 1280);
  EXPECT_EQ(picture.height, 960);
  // The mute key is remembered in the window's settings file (the test's own folder).
  const std::string settings = test::read_text(dir / "config/zelmot/zelmot.conf");
  EXPECT_NE(settings.find("\nmute = true\n"), std::string::npos) << settings;
  // Neither reached the game: no F5 or F8 in what it was given.
  const std::string recording = test::read_text(dir / "recorded.txt");
  EXPECT_EQ(recording.find("raw keydown 3F"), std::string::npos) << "F5";
  EXPECT_EQ(recording.find("raw keydown 42"), std::string::npos) << "F8";

  const std::string played = test::read_text(dir / "played.trace");
  ASSERT_GE(std::count(played.begin(), played.end(), '\n'), 2) << "the session placed pieces";

  ASSERT_EQ(test::replay_recording(dir), 0);
  EXPECT_EQ(test::state_number(test::read_text(dir / "replayed.json"), "sound_on"), 1) << "the game's own setting";
  const std::string replayed = test::read_text(dir / "replayed.trace");
  const auto a = lines_of(played), b = lines_of(replayed);
  ASSERT_EQ(a.size(), b.size()) << played << "--- replayed:\n" << replayed;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto [tick_a, rest_a] = split_tick(a[i]);
    const auto [tick_b, rest_b] = split_tick(b[i]);
    EXPECT_EQ(rest_a, rest_b) << "piece " << i + 1;
    EXPECT_LE(std::llabs(tick_a - tick_b), 1) << "piece " << i + 1 << ": " << a[i] << " / " << b[i];
  }
}

}  // namespace
