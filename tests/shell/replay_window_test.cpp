// A recording watched in the real window (--replay, under a virtual X server, steered by
// xdotool): it plays to the very trace the headless runner gives, at the recording's pace and
// eight times faster; a paused replay stands still; its results never reach the player's table;
// and a file that cannot be played is named before any window opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/script.h"
#include "tests/e2e/png_reader.h"
#include "tests/support/child_process.h"
#include "tests/support/run_program.h"
#include "tests/support/virtual_display.h"

namespace {

const std::string KEPT_TRACE_DIR = std::string(ZELMOT_SOURCE_DIR) + "/tests/e2e/traces/";

// The person's game of the kept traces, recorded headless: a recording as the window makes one.
void record_player_game(const std::filesystem::path& dir) {
  const std::string cmd = test::in_dir(
      dir, "zelmot.exe",
      "--headless --script '" + KEPT_TRACE_DIR + "player_game.txt' --record recording.txt > /dev/null 2>&1");
  ASSERT_EQ(test::exit_status(std::system(cmd.c_str())), 0);
}

// xdotool's commands run against the display; its status (a window that has gone fails it) is
// left to the caller.
int xdotool(const test::VirtualDisplay& display, const std::filesystem::path& dir, const std::string& commands) {
  const std::string cmd = "cd '" + dir.string() + "' && DISPLAY=" + display.name() + " timeout 120 xdotool " +
                          commands + " >> xdotool.txt 2>&1";
  return std::system(cmd.c_str());
}

pid_t start_replay(const test::VirtualDisplay& display, const test::ScratchDir& dir, std::vector<std::string> args) {
  const std::string display_env = "DISPLAY=" + display.name();
  const std::string pictures_env = "XDG_PICTURES_DIR=" + (dir / "pictures").string();
  return test::start_program(dir,
                             {display_env.c_str(), pictures_env.c_str(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                              "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
                             "./zelmot.exe", std::move(args));
}

TEST(ReplayWindow, PlaysARecordingToItsTraceAtOneAndEightTimesItsPace) {
  ASSERT_TRUE(test::on_path("Xvfb") && test::on_path("xdotool")) << "Xvfb and xdotool (scripts/install-deps.sh)";
  const test::ScratchDir dir("replay-window");
  const test::VirtualDisplay display(dir);
  ASSERT_FALSE(display.name().empty()) << test::read_text(dir / "xvfb.txt");
  record_player_game(dir);
  const std::string table_before = test::read_text(dir / "zelmot.exe");
  const std::string kept = test::read_text(KEPT_TRACE_DIR + "player_game.trace");
  for (const char* speed : {"8", "1"}) {
    const std::string trace = std::string("replayed-") + speed + ".trace";
    const pid_t game = start_replay(display, dir, {"--replay", "recording.txt", "--speed", speed, "--trace", trace});
    ASSERT_GT(game, 0);
    // The title says when the replay is over; then any key closes the window.
    const int ended = xdotool(display, dir, "search --sync --name 'the replay has ended' getwindowname key space");
    const int status = test::wait_for_exit(game, std::chrono::seconds(30));
    const std::string logs =
        "xdotool: " + test::read_text(dir / "xdotool.txt") + "\nzelmot: " + test::read_text(dir / "err.txt");
    EXPECT_EQ(ended, 0) << speed << "x: " << logs;
    EXPECT_EQ(status, 0) << speed << "x: " << logs;
    EXPECT_EQ(test::read_text(dir / trace), kept) << speed << "x";
  }
  EXPECT_EQ(test::read_text(dir / "zelmot.exe"), table_before) << "a replay wrote the player's table";
}

TEST(ReplayWindow, APausedReplayStandsStillAndEscEndsIt) {
  ASSERT_TRUE(test::on_path("Xvfb") && test::on_path("xdotool")) << "Xvfb and xdotool (scripts/install-deps.sh)";
  const test::ScratchDir dir("replay-pause");
  const test::VirtualDisplay display(dir);
  ASSERT_FALSE(display.name().empty()) << test::read_text(dir / "xvfb.txt");
  record_player_game(dir);
  const pid_t game = start_replay(display, dir, {"--replay", "recording.txt", "--speed", "2", "--trace", "part.trace"});
  ASSERT_GT(game, 0);
  // Into the game (the credits and the menu take some 10 s of the recording), then a pause with
  // two screenshots a second apart, then Esc.
  xdotool(display, dir,
          "search --sync --name 'replay at 2x' windowfocus sleep 7 key space "
          "search --sync --name 'paused' key ctrl+F5 sleep 1.5 key ctrl+F5 sleep 0.5 key Escape");
  const int status = test::wait_for_exit(game, std::chrono::seconds(30));
  const std::string logs =
      "xdotool: " + test::read_text(dir / "xdotool.txt") + "\nzelmot: " + test::read_text(dir / "err.txt");
  ASSERT_EQ(status, 0) << logs;
  test::Picture first, second;
  ASSERT_TRUE(test::read_png((dir / "pictures/zelmot/zelmot-0001.png").string(), first)) << logs;
  ASSERT_TRUE(test::read_png((dir / "pictures/zelmot/zelmot-0002.png").string(), second)) << logs;
  EXPECT_TRUE(first.pixels == second.pixels) << "the picture moved while paused";
  // Ended early: the trace is the start of the whole one.
  const std::string part = test::read_text(dir / "part.trace");
  const std::string kept = test::read_text(KEPT_TRACE_DIR + "player_game.trace");
  EXPECT_LT(part.size(), kept.size());
  EXPECT_EQ(kept.compare(0, part.size(), part), 0) << part;
}

// Files a replay cannot play: each is named with its reason and status 2, before any window.
TEST(ReplayWindow, AFileThatCannotBePlayedIsNamedAndNoWindowOpens) {
  const test::ScratchDir dir("replay-bad");
  record_player_game(dir);
  const std::string recording = test::read_text(dir / "recording.txt");
  std::string other_rules = recording;
  const std::string rules = " rules " + std::to_string(pc::RECORDING_RULES) + "\n";
  other_rules.replace(other_rules.find(rules), rules.size(), " rules 99\n");
  std::string binary(4096, '\0');
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 151 % 256);
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"other rules", other_rules, "whose game rules differ from this version's"},
      {"binary", binary, "recording.bad:1: unknown action"},
      {"no such file", "", "cannot read the script"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir / "recording.bad");
    if (!c.text.empty()) std::ofstream(dir / "recording.bad", std::ios::binary) << c.text;
    const pid_t game = test::start_program(dir, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, "./zelmot.exe",
                                           {"--replay", "recording.bad"});
    ASSERT_GT(game, 0);
    EXPECT_EQ(test::wait_for_exit(game, std::chrono::seconds(30)), 2) << c.what;
    const std::string err = test::read_text(dir / "err.txt");
    EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(err.find("window"), std::string::npos) << c.what << ": a window was tried: " << err;
  }
}

}  // namespace
