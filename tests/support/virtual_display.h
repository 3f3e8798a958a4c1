// A virtual X server (Xvfb) for the tests of the real window, and whether a tool is on PATH.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "tests/support/child_process.h"

namespace test {

inline bool on_path(const char* tool) {
  return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

// A virtual X server on a display of its own, stopped when the test ends. The number is drawn at
// random well above the usual ones, and the server is tried with a client before it is used (it
// must not reset when that client leaves, or the game's connection could meet the reset).
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::filesystem::path& dir) {
    std::random_device rd;
    for (int attempt = 0; attempt < 5 && name_.empty(); ++attempt) {
      const std::string number = std::to_string(200 + rd() % 700);
      if (std::filesystem::exists("/tmp/.X" + number + "-lock")) continue;
      if (start(dir, number)) name_ = ":" + number;
      else stop();
    }
  }
  ~VirtualDisplay() { stop(); }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  // ":N", or empty when no server could be started.
  const std::string& name() const { return name_; }

 private:
  // Starts Xvfb on :NUMBER; true once a client can connect to it.
  bool start(const std::filesystem::path& dir, const std::string& number) {
    pid_ = ::fork();
    if (pid_ == 0) {
      if (!std::freopen((dir / "xvfb.txt").c_str(), "a", stderr)) ::_exit(126);
      const std::string display = ":" + number;
      ::execlp("Xvfb", "Xvfb", display.c_str(), "-noreset", "-nolisten", "tcp", "-screen", "0", "1024x768x24",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const std::string probe = "DISPLAY=:" + number + " xdotool getdisplaygeometry > /dev/null 2>&1";
    for (int i = 0; i < 300; ++i) {
      int raw = 0;
      if (::waitpid(pid_, &raw, WNOHANG) == pid_) {  // it gave up (the display was taken)
        pid_ = -1;
        return false;
      }
      if (std::system(probe.c_str()) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    test::wait_for_exit(pid_, std::chrono::seconds(10));
    pid_ = -1;
  }

  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace test
