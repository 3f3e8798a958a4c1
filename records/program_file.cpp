#include "records/program_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace program_file {
namespace {

StepHook step_hook = nullptr;

int fault_before(Step step) { return step_hook != nullptr ? step_hook(step) : 0; }

// A file descriptor closed when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and reports the error, which for a written file can be the first sign of a
  // full disk.
  int close_checked() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// How long a writer waits for another one before it gives up; a save holds the lock for a few
// milliseconds, so only a stopped or hung process can hold it this long.
constexpr auto LOCK_PATIENCE = std::chrono::seconds(10);
constexpr auto LOCK_RETRY = std::chrono::milliseconds(5);

int take_lock(const std::string& lock_path, Fd& lock) {
  lock.reset(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
  if (!lock.valid()) {
    const int create_error = errno;
    // flock works on a read-only descriptor, so a lock file that exists but cannot be written
    // still serves.
    lock.reset(::open(lock_path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!lock.valid()) return errno == ENOENT ? create_error : errno;
  }
  const auto give_up = std::chrono::steady_clock::now() + LOCK_PATIENCE;
  while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return errno;
    if (std::chrono::steady_clock::now() >= give_up) return EWOULDBLOCK;
    std::this_thread::sleep_for(LOCK_RETRY);
  }
  return 0;
}

int read_all(int fd, off_t from, std::vector<uint8_t>& bytes) {
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got,
                              from + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;  // shortened meanwhile
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return 0;
}

int write_all(int fd, std::span<const uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

struct TargetPath {
  std::string file;  // symbolic links resolved
  std::string dir;
  std::string base;
};

int resolve(const char* path, TargetPath& target) {
  char* real = ::realpath(path, nullptr);
  if (real == nullptr) return errno;
  target.file = real;
  std::free(real);
  const std::size_t slash = target.file.rfind('/');
  target.dir = slash == 0 ? "/" : target.file.substr(0, slash);
  target.base = target.file.substr(slash + 1);
  return 0;
}

std::string temp_prefix(const TargetPath& target) { return target.base + ".tmp-"; }

// New files are only created under the lock, so any left while we hold it were left by a
// writer that died before its rename.
void remove_stale_temps(const TargetPath& target) {
  DIR* dir = ::opendir(target.dir.c_str());
  if (dir == nullptr) return;
  const std::string prefix = temp_prefix(target);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix))
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// The new file until it is renamed: removed again on any failure before that.
class TempFile {
 public:
  ~TempFile() {
    if (!path.empty() && !committed) ::unlink(path.c_str());
  }
  Fd fd;
  std::string path;
  bool committed = false;
};

int create_temp(const TargetPath& target, TempFile& temp) {
  // The new name would replace even a file its owner made read-only; respect that. A running
  // executable may report ETXTBSY, which the rename does not care about.
  if (::access(target.file.c_str(), W_OK) != 0 && errno != ETXTBSY) return errno;
  std::string name = target.dir + "/" + temp_prefix(target) + "XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);  // O_EXCL with a unique name
  if (fd < 0) return errno;
  temp.fd.reset(fd);
  temp.path = name;
  return 0;
}

void sync_dir(const TargetPath& target) {
  Fd dir(::open(target.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Past the commit point: the new file is in place whatever happens here.
  if (dir.valid()) ::fsync(dir.get());
}

int replace(const TargetPath& target, std::span<const uint8_t> content, const struct stat& old) {
  TempFile temp;
  if (int e = fault_before(Step::create_temp); e != 0) return e;
  if (int e = create_temp(target, temp); e != 0) return e;
  if (int e = fault_before(Step::write_temp); e != 0) return e;
  if (int e = write_all(temp.fd.get(), content); e != 0) return e;
  if (int e = fault_before(Step::set_mode); e != 0) return e;
  // Owner first: a change of owner clears the set-user-ID bits that the mode may give back.
  (void)::fchown(temp.fd.get(), old.st_uid, old.st_gid);  // allowed to root, or a no-op
  if (::fchmod(temp.fd.get(), old.st_mode & 07777) != 0) return errno;
  if (int e = fault_before(Step::sync_temp); e != 0) return e;
  if (::fsync(temp.fd.get()) != 0) return errno;
  if (int e = fault_before(Step::close_temp); e != 0) return e;
  if (int e = temp.fd.close_checked(); e != 0) return e;
  if (int e = fault_before(Step::rename); e != 0) return e;
  if (::rename(temp.path.c_str(), target.file.c_str()) != 0) return errno;
  temp.committed = true;
  (void)fault_before(Step::sync_dir);
  sync_dir(target);
  return 0;
}

}  // namespace

void set_step_hook(StepHook hook) { step_hook = hook; }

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

UpdateResult update_file(const char* path, const Builder& build) {
  const auto failed = [](int error) { return UpdateResult{UpdateStatus::failed, error}; };
  TargetPath target;
  if (int e = resolve(path, target); e != 0) return failed(e);

  Fd lock;
  if (int e = fault_before(Step::lock); e != 0) return failed(e);
  if (int e = take_lock(target.file + ".lock", lock); e != 0) return failed(e);
  remove_stale_temps(target);

  if (int e = fault_before(Step::read); e != 0) return failed(e);
  Fd file(::open(target.file.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!file.valid() || ::fstat(file.get(), &info) != 0) return failed(errno);
  std::vector<uint8_t> current(static_cast<std::size_t>(info.st_size));
  if (int e = read_all(file.get(), 0, current); e != 0) return failed(e);
  file.reset();

  const std::optional<std::vector<uint8_t>> next = build(current);
  if (!next || *next == current) return UpdateResult{UpdateStatus::unchanged, 0};
  if (int e = replace(target, *next, info); e != 0) return failed(e);
  (void)fault_before(Step::done);
  return UpdateResult{UpdateStatus::written, 0};
}

}  // namespace program_file
