#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "records/record_format.h"
#include "tests/records/record_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/run_program.h"

namespace {

using test::start_program;
using test::wait_for_exit;

struct WindowRun {
  bool presented = false;
  int status = -1;
  std::string err;
};

// The window on SDL's dummy video driver, which saves every presented frame as a BMP: the
// first one is the sign that the window is up and has shown a picture. Then a SIGTERM.
WindowRun show_and_end(const std::filesystem::path& dir, const char* audio_driver) {
  WindowRun run;
  const pid_t pid = start_program(
      dir, {"SDL_VIDEODRIVER=dummy", "SDL_VIDEO_DUMMY_SAVE_FRAMES=1", audio_driver, "ASAN_OPTIONS=detect_leaks=0"});
  if (pid <= 0) return run;
  const auto frame = dir / "SDL_window1-00000001.bmp";
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(frame) && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  run.presented = std::filesystem::exists(frame);
  ::kill(pid, SIGTERM);
  run.status = wait_for_exit(pid, std::chrono::seconds(30));
  run.err = test::read_text(dir / "err.txt");
  return run;
}

// The real window host presents a frame, and a SIGTERM then ends the program the orderly way
// (status 0), as closing the window does. Sound goes through ALSA:
// on a machine without a sound card the program says so in one line of its own, and none of
// ALSA's. In a sanitizer build the leak check is off for this run: the drivers SDL loads keep
// allocations of their own to the end.
TEST(WindowHost, PresentsAFrameAndEndsInOrderOnSigterm) {
  const test::ScratchDir dir("window");
  const auto [presented, status, err] = show_and_end(dir, "SDL_AUDIODRIVER=alsa");
  EXPECT_TRUE(presented) << err;
  EXPECT_EQ(status, 0) << err;
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
  const auto no_sound = err.find("zelmot: no sound output");
  if (no_sound != std::string::npos) {
    EXPECT_EQ(err.find("zelmot: no sound output", no_sound + 1), std::string::npos) << err;
  }
}

// Started where it cannot show a window, or where something else is in its file's place, the
// program says why, in its own words only, and ends at once with status 1; its file it checks
// before it opens a window.
TEST(WindowHost, WithoutADisplayOrItsFileTheProgramSaysWhyAndEnds) {
  struct Case {
    const char* what;
    const char* program;
    const char* message;
  };
  const Case cases[] = {
      {"no display", "zelmot.exe", "zelmot: no window could be opened (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
      {"a folder in its file's place", "other.exe", ") is a directory, not the program file"},
  };
  const test::ScratchDir dir("no-display");
  std::filesystem::copy_file(dir / "zelmot.exe", dir / "other.exe");
  for (const Case& c : cases) {
    if (std::string(c.program) == "other.exe") {
      std::filesystem::remove(dir / "zelmot.exe");
      std::filesystem::create_directory(dir / "zelmot.exe");
    }
    const pid_t pid = start_program(dir,
                                    {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER",
                                     "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
                                    std::string("./") + c.program);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(wait_for_exit(pid, std::chrono::seconds(30)), 1) << c.what;
    const std::string err = test::read_text(dir / "err.txt");
    EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(err.find("zelmot: "), 0u) << c.what << ": a line of another's comes first: " << err;
    if (std::string(c.program) == "other.exe") {
      EXPECT_EQ(err.find("window"), std::string::npos) << "a window was tried first: " << err;
    }
  }
}

// A pipe in place of the lock, which the first save (a fresh record, after the opening) would
// wait on in its open for ever, deaf to SIGTERM and the close button: the window names it once
// as it opens, shows the game and ends in order (the headless runs play through the save).
TEST(WindowHost, ALockThatIsAPipeNeitherHoldsTheWindowNorItsEnd) {
  const test::ScratchDir dir("window-pipe-lock");
  std::vector<uint8_t> program = read_bytes(dir / "zelmot.exe");
  if (has_record(program)) program.resize(program.size() - SCORE_RECORD_SIZE);
  write_bytes(dir / "zelmot.exe", program);
  ASSERT_EQ(::mkfifo((dir / "zelmot.exe.lock").c_str(), 0666), 0);
  const auto [presented, status, err] = show_and_end(dir, "SDL_AUDIODRIVER=dummy");
  EXPECT_TRUE(presented) << err;
  EXPECT_EQ(status, 0) << err;
  EXPECT_EQ(err,
            "zelmot: cannot store the best results in zelmot.exe: zelmot.exe.lock is not a plain file; remove it; "
            "this run's results are kept only until the program ends\n");
}

}  // namespace
