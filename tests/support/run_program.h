// Runs the built program headless in a scratch directory of its own, as a player would start it.
#pragma once
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

namespace test {

// A command run in `dir` by the system's shell, and the program's exit status from what
// std::system returns: POSIX sh, or Windows' cmd (under Wine for the cross-built tests).
#ifdef _WIN32
inline std::string in_dir(const std::filesystem::path& dir, const std::string& program, const std::string& rest) {
  return "cd /d \"" + dir.string() + "\" && " + program + " " + rest;
}
inline int exit_status(int raw) { return raw; }
inline constexpr const char* NULL_DEVICE = "NUL";
#else
inline std::string in_dir(const std::filesystem::path& dir, const std::string& program, const std::string& rest) {
  return "cd '" + dir.string() + "' && ./" + program + " " + rest;
}
inline int exit_status(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }
inline constexpr const char* NULL_DEVICE = "/dev/null";
#endif

struct ProgramRun {
  int status = -1;
  std::string state;  // the --state JSON
  std::string stderr_text;
  std::filesystem::path dir;
};

// A fresh directory of its own, removed with everything in it when the test ends, also when
// the test fails. It is the directory's path, so `dir / "file"` and the like work as with one.
class ScratchDir : public std::filesystem::path {
 public:
  // With `with_program`, the directory holds a copy of zelmot.exe.
  explicit ScratchDir(const std::string& tag, bool with_program = true) {
    std::random_device rd;
    path::operator=(std::filesystem::temp_directory_path() / ("zelmot-test-" + tag + "-" + std::to_string(rd())));
    std::filesystem::create_directories(*this);
    if (with_program) std::filesystem::copy_file(ZELMOT_EXE_PATH, *this / "zelmot.exe");
  }
  ScratchDir(ScratchDir&& other) noexcept : path(std::move(other)) { other.clear(); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ScratchDir& operator=(ScratchDir&&) = delete;
  ~ScratchDir() {
    if (empty()) return;
    std::error_code ignored;
    std::filesystem::permissions(*this, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(*this, ignored);
  }
};

inline std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes the script and runs `zelmot.exe --headless` in `dir` with the extra arguments.
inline ProgramRun run_script(const std::filesystem::path& dir, const std::string& script,
                             const std::string& extra_args = "", const std::string& program = "zelmot.exe") {
  std::ofstream(dir / "script.txt") << script;
  const std::string cmd = in_dir(
      dir, program,
      "--headless --script script.txt --shots . --state state.json " + extra_args + " > stdout.txt 2> stderr.txt");
  ProgramRun run;
  run.status = exit_status(std::system(cmd.c_str()));
  run.state = read_text(dir / "state.json");
  run.stderr_text = read_text(dir / "stderr.txt");
#ifdef _WIN32
  // Windows ends the lines of its text streams with CR LF.
  std::erase(run.stderr_text, '\r');
#endif
  run.dir = dir;
  return run;
}

// Replays `dir`/recorded.txt headless from a fresh zelmot.exe (the table of results the session
// started from) into replayed.json and replayed.trace; the exit status.
inline int replay_recording(const std::filesystem::path& dir) {
  std::filesystem::copy_file(ZELMOT_EXE_PATH, dir / "zelmot.exe", std::filesystem::copy_options::overwrite_existing);
  const std::string cmd =
      in_dir(dir, "zelmot.exe",
             std::string("--headless --script recorded.txt --state replayed.json --trace replayed.trace > ") +
                 NULL_DEVICE + " 2>&1");
  return exit_status(std::system(cmd.c_str()));
}

// The number after "key": in the state JSON, or -1.
inline long long state_number(const std::string& state, const std::string& key) {
  const auto at = state.find("\"" + key + "\": ");
  if (at == std::string::npos) return -1;
  return std::stoll(state.substr(at + key.size() + 4));
}

}  // namespace test
