#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>

#include "hosts/os/replace_file.h"

namespace os {

namespace {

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

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The name still names the file that `fd` has open (no one removed it meanwhile).
bool still_named(int fd, const std::string& name) {
  struct stat open_file {};
  struct stat named {};
  return ::fstat(fd, &open_file) == 0 && ::lstat(name.c_str(), &named) == 0 && same_file(open_file, named);
}

// A writer's new file: "<name>.tmp-" and the decimal digits of a random 32-bit number.
bool is_temp_name(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 10) return false;
  for (const char c : name.substr(prefix.size()))
    if (c < '0' || c > '9') return false;
  return true;
}

// A writer holds an flock on its new file from the moment it makes it until it has renamed it,
// and the lock goes with the writer when it dies: a new file that can be locked was left by a
// writer killed before its rename. Anything else of such a name (a link, a folder, a pipe) is
// none of ours and stays.
void remove_stale_temps(const std::string& folder, const std::string& prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (!is_temp_name(entry->d_name, prefix)) continue;
    const std::string name = folder + "/" + entry->d_name;
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        still_named(fd, name))
      ::unlink(name.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

// Makes the new file beside `path`, locked for as long as it is open (see above). A cleaner that
// locked or removed it first makes us take another name.
int create_temp(const std::string& path, std::string& temp) {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + ".tmp-" + std::to_string(rd());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && still_named(fd, temp)) return fd;
    ::close(fd);  // a cleaner has it, and removes it
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::string replace_file(const std::string& path, const std::string& contents) {
  std::string temp;
  const int fd = create_temp(path, temp);
  if (fd < 0) return std::strerror(errno);
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  remove_stale_temps(folder, base + ".tmp-");
  std::string error;
  if (!write_all(fd, contents) || ::fsync(fd) != 0) error = std::strerror(errno);
  // Renamed while still open, so that no cleaner takes it for a dead writer's.
  if (error.empty() && std::rename(temp.c_str(), path.c_str()) != 0) error = std::strerror(errno);
  if (!error.empty()) ::unlink(temp.c_str());
  ::close(fd);  // flushed already: the file in place is whole
  return error;
}

std::string user_config_folder(const std::function<const char*(const char*)>& getenv) {
  // A relative XDG_CONFIG_HOME is not to be used, as the XDG base directories say.
  const char* config = getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return config;
  const char* home = getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config";
  return {};
}

}  // namespace os
