// Starting the built program (or a tool) as a child process with an environment of its own, and
// waiting for it with a time limit: for the tests of the real window.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace test {

// Starts `program` (./NAME in `dir`, or a command looked up on PATH) with `args`, the environment
// changed as `environment` says ("NAME=value" to set, "NAME" to remove), standard output and error
// to out.txt and err.txt in `dir`, XDG_CONFIG_HOME to `dir`/config. Returns the child's pid.
inline pid_t start_program(const std::filesystem::path& dir, std::initializer_list<const char*> environment,
                           const std::string& program = "./zelmot.exe", std::vector<std::string> args = {}) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (::chdir(dir.c_str()) != 0) ::_exit(126);
  // The window's settings file of the test's own, never the user's (`environment` may name another).
  ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  for (const char* e : environment) {
    const std::string item = e;
    const auto eq = item.find('=');
    if (eq == std::string::npos) ::unsetenv(item.c_str());
    else ::setenv(item.substr(0, eq).c_str(), item.substr(eq + 1).c_str(), 1);
  }
  if (!std::freopen("out.txt", "w", stdout) || !std::freopen("err.txt", "w", stderr)) ::_exit(126);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execvp(program.c_str(), argv.data());
  ::_exit(127);
}

// The child's exit status, or -1 if it did not end by itself within `limit` (it is then killed).
inline int wait_for_exit(pid_t pid, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int raw = 0;
  while (::waitpid(pid, &raw, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &raw, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace test
