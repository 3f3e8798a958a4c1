/*
 * Finds, reads and replaces the settings file. load() parses the text into settings_, and save()
 * formats settings_ into a temporary file that is renamed over the real one, so a reader sees the
 * old file or the new one. An empty path turns both into no-ops, and problems go to stderr without
 * stopping the program.
 */
#include "hosts/port_settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace pc {

namespace {

// More than any settings file needs: a larger one is not read at all.
constexpr std::uintmax_t MAX_SETTINGS_BYTES = 64 * 1024;

// write() may take only part of the text, so the loop goes on from where it stopped. An
// interrupted call is repeated; a result of 0 counts as failure, so the loop cannot spin.
bool write_all(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string settings_file_path(const std::function<const char*(const char*)>& getenv) {
  // A relative XDG_CONFIG_HOME is not to be used, as the XDG base directories say.
  const char* config = getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/zelmot/zelmot.conf";
  const char* home = getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/zelmot/zelmot.conf";
  return {};
}

void PortSettingsFile::load() {
  std::error_code ec;
  // A missing file is no error: settings_ stays as it is and nothing is printed.
  if (path_.empty() || !std::filesystem::exists(path_, ec)) return;
  // The type is tested first, so a pipe is never opened and waited on. If file_size fails it
  // returns the largest value, which is refused as too large.
  if (!std::filesystem::is_regular_file(path_, ec) || std::filesystem::file_size(path_, ec) > MAX_SETTINGS_BYTES) {
    std::fprintf(stderr, "zelmot: %s is not a settings file of up to 64 KiB; not read\n", path_.c_str());
    return;
  }
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "zelmot: cannot read %s; the settings are the defaults\n", path_.c_str());
    return;
  }
  std::vector<SettingsProblem> problems;
  settings_ = parse_port_settings(text.str(), problems);
  for (const SettingsProblem& p : problems)
    std::fprintf(stderr, "zelmot: %s:%d: %s; the line is ignored\n", path_.c_str(), p.line, p.reason.c_str());
}

bool PortSettingsFile::save() {
  if (path_.empty()) return false;
  const std::filesystem::path target(path_);
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  std::random_device rd;
  // The same directory as the target keeps the rename within one file system.
  const std::string temp = path_ + ".tmp-" + std::to_string(rd());
  std::string error;
  // Made exclusively: a file or link already there under this name is never written through.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
  } else {
    // The data must reach the disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    const bool written = write_all(fd, format_port_settings(settings_)) && ::fsync(fd) == 0;
    if (!written) error = std::strerror(errno);
    if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
    if (error.empty() && std::rename(temp.c_str(), path_.c_str()) != 0) error = std::strerror(errno);
    // After a failure the previous settings file is still in place; only the temporary one goes.
    if (!error.empty()) ::unlink(temp.c_str());
  }
  if (error.empty()) return true;
  if (!save_failure_told_) {
    save_failure_told_ = true;
    std::fprintf(stderr, "zelmot: cannot write the settings to %s: %s\n", path_.c_str(), error.c_str());
  }
  return false;
}

}  // namespace pc
