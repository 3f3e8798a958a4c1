// A session played in the real window (under a virtual X server, typed by xdotool) and recorded
// with --record replays under --headless to the same pieces at rest in the same places, with the
// same scores and the same random states, each within a tick of the same time. (The window spends
// real time drawing that the runner's virtual clock does not have, so a piece that comes to rest
// close to a tick's end may be seen resting in the next one.)
#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/run_program.h"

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

bool on_path(const char* tool) {
  return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

// A virtual X server on a free display of its own, stopped when the test ends.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::filesystem::path& dir) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      if (!std::freopen((dir / "xvfb.txt").c_str(), "w", stderr)) ::_exit(126);
      const std::string fd = std::to_string(ready[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    // Xvfb writes the display's number once it takes connections.
    pollfd p{ready[0], POLLIN, 0};
    char number[16] = {};
    if (::poll(&p, 1, 30000) == 1 && ::read(ready[0], number, sizeof number - 1) > 0) {
      name_ = ":" + std::string(number, std::strcspn(number, "\n"));
    }
    ::close(ready[0]);
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    test::wait_for_exit(pid_, std::chrono::seconds(10));
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  // ":N", or empty when the server did not start.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// Through the opening, the credits and the menu's Play, then moves, a held key that repeats,
// turns and drops at uneven times, and Alt+Q.
constexpr const char* TYPING =
    "search --sync --classname zelmot windowfocus sleep 0.5 "
    "key Return sleep 1 key Return sleep 1 key Return sleep 1.5 "
    "key Left sleep 0.2 key Left sleep 0.5 key space sleep 1.5 "
    "keydown Right sleep 0.8 keyup Right key Down sleep 0.4 key space sleep 1.4 "
    "key Down sleep 0.1 key Down sleep 0.3 key space sleep 2 key alt+q";

TEST(RecordedWindowSession, ReplaysHeadlessToTheSameTrace) {
  ASSERT_TRUE(on_path("Xvfb") && on_path("xdotool")) << "Xvfb and xdotool are needed (scripts/install-deps.sh)";
  const test::ScratchDir dir("window-record");
  const VirtualDisplay display(dir);
  ASSERT_FALSE(display.name().empty()) << test::read_text(dir / "xvfb.txt");
  const std::string display_env = "DISPLAY=" + display.name();

  const pid_t game = test::start_program(
      dir, {display_env.c_str(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
      "./zelmot.exe", {"--seed", "4242", "--no-gamepad", "--record", "recorded.txt", "--trace", "played.trace"});
  ASSERT_GT(game, 0);
  const std::string typing = "cd '" + dir.string() + "' && " + display_env + " timeout 120 xdotool " + TYPING +
                             " > xdotool.txt 2>&1";
  const int typed = std::system(typing.c_str());
  const int status = test::wait_for_exit(game, std::chrono::seconds(30));
  const std::string logs = "xdotool: " + test::read_text(dir / "xdotool.txt") + "\nzelmot: " + test::read_text(dir / "err.txt");
  ASSERT_EQ(typed, 0) << logs;
  ASSERT_EQ(status, 0) << "Alt+Q ends the program the orderly way; " << logs;
  const std::string played = test::read_text(dir / "played.trace");
  ASSERT_GE(std::count(played.begin(), played.end(), '\n'), 2) << "the session placed pieces";

  // The replay starts from the table of results the session started from.
  std::filesystem::copy_file(ZELMOT_EXE_PATH, dir / "zelmot.exe", std::filesystem::copy_options::overwrite_existing);
  const std::string replay = "cd '" + dir.string() +
                             "' && ./zelmot.exe --headless --script recorded.txt --trace replayed.trace > /dev/null 2>&1";
  ASSERT_EQ(std::system(replay.c_str()), 0);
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
