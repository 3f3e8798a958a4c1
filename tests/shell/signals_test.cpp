// Signals: those that ask the program to end store the running game's result on the way out;
// a closed pipe and the file-size limit are failed writes like any other, not deaths.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "records/record_format.h"
#include "tests/records/record_test_support.h"
#include "tests/support/run_program.h"

namespace {

// A game started and held for the longest time a script may run, a day: with Up held down the
// piece rises as fast as it falls and never lands, so the game goes on, a tick at a time, for
// far longer than the test takes (some seconds). A signal sent after a second and a half arrives
// in the middle of it.
// (Enter ends the opening, leaves the credits and plays.)
constexpr char START_A_GAME[] = "wait 500\nkey Enter\nwait 1000\nkey Enter\nwait 1000\nkey Enter\n";
const std::string LONG_GAME = std::string(START_A_GAME) + "keydown Up\nwait 86397500\n";
constexpr long long LONG_GAME_MS = 86400000;

// Starts zelmot.exe --headless in `dir`; `in_child` runs in the new process just before the exec.
pid_t start_program(const std::filesystem::path& dir, const std::string& script,
                    const std::function<void()>& in_child = {}) {
  std::ofstream(dir / "script.txt") << script;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, 2);
    if (in_child) in_child();
    ::execl("./zelmot.exe", "zelmot.exe", "--headless", "--script", "script.txt", "--state", "state.json",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

// The exit status, or -signal when the program was killed.
int wait_for(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// A program file whose table any result enters.
test::ScratchDir dir_with_empty_table(const std::string& tag) {
  test::ScratchDir dir(tag);
  std::vector<uint8_t> image = read_bytes(dir / "zelmot.exe");
  write_bytes(dir / "zelmot.exe", with_record(image, encode_record(fresh_table({0, 0, 0, 0, 0, 0, 0, 0}), 0)));
  return dir;
}

TEST(Signals, EndingSignalsSentMidGameStoreItsResult) {
  struct Case {
    const char* name;
    int signal_number;
  };
  const Case cases[] = {
      {"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}, {"SIGUSR1", SIGUSR1}, {"SIGALRM", SIGALRM}, {"SIGTERM", SIGTERM},
  };
  // All at once: each is signalled after the same second and a half, in its game or at the
  // question after it (the result is not stored before the answer).
  std::vector<test::ScratchDir> dirs;
  std::vector<pid_t> children;
  for (const Case& c : cases) {
    dirs.push_back(dir_with_empty_table(std::string("signal-") + c.name));
    children.push_back(start_program(dirs.back(), LONG_GAME));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  for (size_t i = 0; i < children.size(); ++i) ::kill(children[i], cases[i].signal_number);
  for (size_t i = 0; i < children.size(); ++i) {
    const char* name = cases[i].name;
    const std::filesystem::path& dir = dirs[i];
    EXPECT_EQ(wait_for(children[i]), 0) << name << ": " << test::read_text(dir / "stderr.txt");
    const std::string state = test::read_text(dir / "state.json");
    EXPECT_LT(test::state_number(state, "virtual_time_ms"), LONG_GAME_MS) << name << ": the script ran out first";
    // Every game earns the entry points of its first piece.
    const ScoreTable stored = table_in_file(read_bytes(dir / "zelmot.exe"));
    EXPECT_STREQ(stored[0].name, DEFAULT_PLAYER_NAME) << name;
    EXPECT_GT(stored[0].score, 0u) << name;
  }
}

TEST(Signals, WritesPastTheFileSizeLimitOrToAClosedPipeFailAsUsual) {
  // The program file is megabytes long; the new one cannot be written under this limit.
  const auto small_file_limit = [] {
    const rlimit limit{1 << 16, 1 << 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
  const auto closed_stderr_pipe = [&] {
    small_file_limit();
    int p[2];
    if (::pipe(p) != 0) ::_exit(125);
    ::close(p[0]);
    ::dup2(p[1], 2);
  };
  struct Case {
    const char* what;
    std::function<void()> in_child;
    bool message_readable;
  };
  const Case cases[] = {
      {"file-size limit", small_file_limit, true},
      {"standard error a closed pipe", closed_stderr_pipe, false},
  };
  for (const Case& c : cases) {
    const test::ScratchDir dir = dir_with_empty_table("fsize");
    const std::vector<uint8_t> file = read_bytes(dir / "zelmot.exe");
    const int status =
        wait_for(start_program(dir, std::string(START_A_GAME) + "wait 2000\nkey Alt+Q\nwait 500\n", c.in_child));

    EXPECT_EQ(status, 1) << c.what;
    if (c.message_readable) {
      EXPECT_EQ(test::read_text(dir / "stderr.txt"),
                "zelmot: cannot store the best results in zelmot.exe: File too large; this run's results "
                "are kept only until the program ends\n")
          << c.what;
    }
    EXPECT_EQ(read_bytes(dir / "zelmot.exe"), file) << c.what;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << c.what << ": " << entry.path();
  }
}

}  // namespace
