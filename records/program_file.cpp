#include "records/program_file.h"
#include "records/file_descriptor.h"
#include "records/program_file_hooks.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#ifndef __EMSCRIPTEN__
#include <sys/xattr.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <thread>

namespace program_file {
namespace {

constexpr auto LOCK_RETRY = std::chrono::milliseconds(5);
constexpr int MAX_LINK_HOPS = 40;  // as the kernel's own limit for a path

// The file to update: the folder that holds it, open, and its name there, with every symbolic
// link followed. Built one link at a time relative to folder descriptors instead of with
// realpath, which fails for a folder whose path is longer than PATH_MAX.
struct Target {
  Fd dir;
  std::string base;
  struct stat info {};  // of the file itself
  std::string why;      // set where the save refuses by a rule of its own
};

// A folder descriptor that serves every *at call; a readable one also serves fsync and the
// listing of stale temporary files.
int open_dir(int at, const char* path) {
  const int fd = ::openat(at, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 || errno != EACCES) return fd;
  return ::openat(at, path, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Run as root, the save follows only root's own links: one that another user made could send
// root's write anywhere, as a file the user could never write themselves.
bool may_follow(const struct stat& link) { return ::geteuid() != 0 || link.st_uid == 0; }

int resolve(const char* path, Target& target) {
  std::string name = path;
  int at = AT_FDCWD;  // where `name` is looked up: the current directory, then target.dir
  for (int hops = 0;; ++hops) {
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) {
      const std::string folder = slash == 0 ? "/" : name.substr(0, slash);
      const int fd = open_dir(at, folder.c_str());
      if (fd < 0) return errno;
      target.dir.reset(fd);
      at = fd;
      name.erase(0, slash + 1);
    }
    if (name.empty()) return EISDIR;
    if (::fstatat(at, name.c_str(), &target.info, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    if (!S_ISLNK(target.info.st_mode)) break;
    if (hops == MAX_LINK_HOPS) return ELOOP;
    if (!may_follow(target.info)) {
      target.why = name + " is a symbolic link that another user made, which the game run as root does not follow";
      return EPERM;
    }
    std::string link(static_cast<std::size_t>(target.info.st_size) + 1, '\0');
    const ssize_t n = ::readlinkat(at, name.c_str(), link.data(), link.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) >= link.size()) return EAGAIN;  // changed meanwhile
    link.resize(static_cast<std::size_t>(n));
    name = link;
  }
  if (!target.dir.valid()) {
    const int fd = open_dir(AT_FDCWD, ".");
    if (fd < 0) return errno;
    target.dir.reset(fd);
  }
  target.base = name;
  return 0;
}

// The lock file is made with the program file's read and write bits rather than whatever the
// umask of the first writer leaves: a lock file only its maker could open would stop every
// other user's save. It belongs to the program file's owner (where we may give it away: as root
// in a player's folder). It is only ever opened for reading, which is all flock needs, and
// without blocking or following a link: a pipe or a link in its place would hang the save or
// lock someone else's file, so such a lock is refused and named.
int open_lock(Target& target, Fd& lock) {
  const std::string name = target.base + ".lock";
  for (int attempt = 0; attempt < 3; ++attempt) {
    lock.reset(::openat(target.dir.get(), name.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (lock.valid()) {
      [[maybe_unused]] const int owner_given = ::fchown(lock.get(), target.info.st_uid, target.info.st_gid);
      (void)::fchmod(lock.get(), target.info.st_mode & 0666);
      return 0;
    }
    if (errno != EEXIST) return errno;
    lock.reset(::openat(target.dir.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!lock.valid() && errno == ENOENT) continue;  // removed meanwhile: make it again
    struct stat info {};
    if (lock.valid() && ::fstat(lock.get(), &info) != 0) return errno;
    if (!lock.valid() && errno != ELOOP) return errno;
    if (!lock.valid() || !S_ISREG(info.st_mode)) {
      lock.reset();
      target.why = name + " is not a plain file; remove it";
      return EINVAL;
    }
    return 0;
  }
  return ENOENT;
}

int take_lock(Target& target, Fd& lock, const std::function<void()>& while_waiting) {
  if (int e = open_lock(target, lock); e != 0) return e;
  const auto give_up = std::chrono::steady_clock::now() + current_lock_patience();
  while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return errno;
    if (std::chrono::steady_clock::now() >= give_up) return EWOULDBLOCK;
    if (while_waiting) while_waiting();
    std::this_thread::sleep_for(LOCK_RETRY);
  }
  return 0;
}

int read_all(int fd, off_t from, std::vector<uint8_t>& bytes) {
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, from + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;  // shortened meanwhile
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return 0;
}

constexpr std::size_t TEMP_SUFFIX_LENGTH = 6;

std::string temp_prefix(const Target& target) { return target.base + ".tmp-"; }

// New files are only created under the lock, so any left while we hold it were left by a
// writer that died before its rename.
void remove_stale_temps(const Target& target) {
  const int fd = ::dup(target.dir.get());
  if (fd < 0) return;
  DIR* dir = ::fdopendir(fd);  // fails on a folder that cannot be read: nothing to clear then
  if (dir == nullptr) {
    ::close(fd);
    return;
  }
  ::rewinddir(dir);
  const std::string prefix = temp_prefix(target);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() == prefix.size() + TEMP_SUFFIX_LENGTH && name.starts_with(prefix))
      ::unlinkat(target.dir.get(), entry->d_name, 0);
  }
  ::closedir(dir);
}

// The new file until it is renamed: removed again on any failure before that.
class TempFile {
 public:
  explicit TempFile(int dir) : dir_(dir) {}
  ~TempFile() {
    if (!name.empty() && !committed) ::unlinkat(dir_, name.c_str(), 0);
  }
  Fd fd;
  std::string name;
  bool committed = false;

 private:
  int dir_;
};

int create_temp(const Target& target, TempFile& temp) {
  // The new name would replace even a file its owner made read-only; respect that. A running
  // executable may report ETXTBSY, which the rename does not care about. Root may write any
  // file, so to root a file is read-only when its mode lets no one write it.
  if (::geteuid() == 0) {
    if ((target.info.st_mode & 0222) == 0) return EACCES;
  } else if (::faccessat(target.dir.get(), target.base.c_str(), W_OK, 0) != 0 && errno != ETXTBSY) {
    return errno;
  }
  // As mkostemp, but relative to the folder.
  static constexpr char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = temp_prefix(target);
    for (std::size_t i = 0; i < TEMP_SUFFIX_LENGTH; ++i) name += LETTERS[random() % (sizeof LETTERS - 1)];
    const int fd = ::openat(target.dir.get(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return errno;
    temp.fd.reset(fd);
    temp.name = name;
    return 0;
  }
  return EEXIST;
}

// Copies the extended attributes of `from` to `to`: user attributes, ACLs (system.posix_acl_*),
// file capabilities and security labels (security.*). An attribute the system does not let us
// set (capabilities and trusted.* need privileges, a label may be refused by the policy, the
// folder's file system may not take attributes at all) is left behind.
// A browser's file system keeps no attributes.
void copy_attributes(int from, int to) {
#ifdef __EMSCRIPTEN__
  (void)from;
  (void)to;
#else
  ssize_t size = ::flistxattr(from, nullptr, 0);
  if (size <= 0) return;
  std::vector<char> names(static_cast<std::size_t>(size));
  size = ::flistxattr(from, names.data(), names.size());
  if (size <= 0) return;
  std::vector<char> value;
  for (const char* name = names.data(); name < names.data() + size; name += std::strlen(name) + 1) {
    const ssize_t length = ::fgetxattr(from, name, nullptr, 0);
    if (length < 0) continue;
    value.resize(static_cast<std::size_t>(length));
    const ssize_t got = ::fgetxattr(from, name, value.data(), value.size());
    if (got < 0) continue;
    (void)::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0);
  }
#endif
}

void sync_dir(const Target& target) {
  // Past the commit point: the new file is in place whatever happens here (an unreadable
  // folder's descriptor cannot be flushed).
  (void)::fsync(target.dir.get());
}

int replace(const Target& target, std::span<const uint8_t> content, int old_file) {
  const struct stat& old = target.info;
  TempFile temp(target.dir.get());
  if (int e = fault_before(Step::create_temp); e != 0) return e;
  if (int e = create_temp(target, temp); e != 0) return e;
  if (int e = fault_before(Step::write_temp); e != 0) return e;
  if (int e = write_all(temp.fd.get(), content); e != 0) return e;
  if (int e = fault_before(Step::set_mode); e != 0) return e;
  // Owner first: a change of owner clears the set-user-ID bits that the mode may give back.
  // Allowed to root, or a no-op; refused, the new file is the writer's own (a cast to void does
  // not quiet the fortified headers' unused-result warning).
  [[maybe_unused]] const int owner_kept = ::fchown(temp.fd.get(), old.st_uid, old.st_gid);
  if (::fchmod(temp.fd.get(), old.st_mode & 07777) != 0) return errno;
  // Last: a write or a change of owner would drop a file capability again.
  copy_attributes(old_file, temp.fd.get());
  if (int e = fault_before(Step::sync_temp); e != 0) return e;
  if (::fsync(temp.fd.get()) != 0) return errno;
  if (int e = fault_before(Step::close_temp); e != 0) return e;
  if (int e = temp.fd.close_checked(); e != 0) return e;
  if (int e = fault_before(Step::rename); e != 0) return e;
  if (::renameat(target.dir.get(), temp.name.c_str(), target.dir.get(), target.base.c_str()) != 0) return errno;
  temp.committed = true;
  (void)fault_before(Step::sync_dir);
  sync_dir(target);
  return 0;
}

}  // namespace

ReadResult read_file_end(const char* path, std::size_t max_bytes) {
  ReadResult result;
  Fd fd(::open(path, O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0) {
    result.error = errno;
    return result;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  const std::size_t wanted = size < max_bytes ? size : max_bytes;
  result.bytes.resize(wanted);
  result.error = read_all(fd.get(), static_cast<off_t>(size - wanted), result.bytes);
  return result;
}

UpdateResult update_file(const char* path, const Builder& build, const std::function<void()>& while_waiting) {
  Target target;
  const auto failed = [&target](int error) { return UpdateResult{UpdateStatus::failed, error, 0, target.why}; };
  if (int e = resolve(path, target); e != 0) return failed(e);

  Fd lock;
  if (int e = fault_before(Step::lock); e != 0) return failed(e);
  if (int e = take_lock(target, lock, while_waiting); e != 0) return failed(e);
  remove_stale_temps(target);

  if (int e = fault_before(Step::read); e != 0) return failed(e);
  // What the lock now protects may have been replaced since the look-up, by a link or a pipe too.
  Fd file(::openat(target.dir.get(), target.base.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.valid() || ::fstat(file.get(), &target.info) != 0) return failed(errno);
  if (!S_ISREG(target.info.st_mode)) return failed(EINVAL);
  std::vector<uint8_t> current(static_cast<std::size_t>(target.info.st_size));
  if (int e = read_all(file.get(), 0, current); e != 0) return failed(e);

  const std::optional<std::vector<uint8_t>> next = build(current);
  if (!next || *next == current) return UpdateResult{UpdateStatus::unchanged, 0, 0, {}};
  if (int e = replace(target, *next, file.get()); e != 0) return failed(e);
  (void)fault_before(Step::done);
  const uint64_t names = target.info.st_nlink;
  return UpdateResult{UpdateStatus::written, 0, names > 1 ? names - 1 : 0, {}};
}

std::optional<std::string> why_not_a_program_file(const char* path) {
  struct stat info {};
  if (::stat(path, &info) == 0) {
    if (S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISDIR(info.st_mode)) return "is a directory, not the program file";
    if (S_ISFIFO(info.st_mode)) return "is a named pipe (FIFO), not the program file";
    return "is not a regular file";
  }
  const int error = errno;
  if (error == ENOENT && ::lstat(path, &info) == 0 && S_ISLNK(info.st_mode)) {
    std::string link(static_cast<std::size_t>(info.st_size) + 1, '\0');
    const ssize_t n = ::readlink(path, link.data(), link.size());
    link.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return "is a symbolic link to '" + link + "', which does not exist";
  }
  if (error == ENOENT) return "not found";
  return std::string("cannot be looked at (") + std::strerror(error) + ")";
}

}  // namespace program_file
