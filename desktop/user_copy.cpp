#include "desktop/user_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "records/file_descriptor.h"
#include "records/program_file.h"
#include "records/record_format.h"

namespace user_copy {
namespace {

constexpr const char* COPY = "zelmot.exe";
constexpr const char* LOCK = "zelmot.exe.lock";
// The game's own prefix for a file on its way to replace the copy: its saves clear what a killed
// upgrade left, as this clears what a killed save left.
constexpr std::string_view TEMP_PREFIX = "zelmot.exe.tmp-";
constexpr std::size_t TEMP_SUFFIX_LENGTH = 6;
// What the launcher of earlier versions left beside the copy.
constexpr const char* OLD_LEFTOVERS[] = {"zelmot.exe.new", "zelmot.exe.new.lock"};
constexpr auto LOCK_PATIENCE = std::chrono::seconds(10);

std::string error_text(int error) { return std::strerror(error); }

// Opens the folder one name at a time (a path longer than PATH_MAX works too), making what is
// missing. Links on the way are the player's own arrangement and are followed; the data folder
// itself must be a folder, not a link to one.
int open_folder(const std::string& path, Fd& folder) {
  Fd at(::open(path.starts_with('/') ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!at.valid()) return errno;
  std::size_t from = 0;
  while (from < path.size()) {
    std::size_t to = path.find('/', from);
    if (to == std::string::npos) to = path.size();
    const std::string name = path.substr(from, to - from);
    from = to + 1;
    if (name.empty()) continue;
    const bool last = path.find_first_not_of('/', from) == std::string::npos;
    if (::mkdirat(at.get(), name.c_str(), 0755) != 0 && errno != EEXIST) return errno;
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (last ? O_NOFOLLOW : 0);
    int fd = ::openat(at.get(), name.c_str(), flags);
    if (fd < 0 && errno == EACCES && !last) fd = ::openat(at.get(), name.c_str(), flags | O_PATH);
    if (fd < 0) return errno;
    at.reset(fd);
  }
  folder.reset(at.release());
  return 0;
}

int read_all(int fd, std::vector<uint8_t>& bytes) {
  bytes.clear();
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
}

// A regular file of the folder, read whole. It is looked at before it is opened, so that a link
// is not followed (unless asked) and a pipe or a device is never opened at all.
int read_regular(int folder, const char* name, bool follow, std::vector<uint8_t>& bytes, struct stat& info) {
  struct stat before {};
  if (::fstatat(folder, name, &before, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (S_ISLNK(before.st_mode)) return ELOOP;
  if (!S_ISREG(before.st_mode)) return EINVAL;
  Fd fd(::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW)));
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0) return errno;
  if (!S_ISREG(info.st_mode) || info.st_ino != before.st_ino || info.st_dev != before.st_dev) return EAGAIN;
  return read_all(fd.get(), bytes);
}

// The copy holds the installed program image, followed by its record once it has been run.
bool same_image(const std::vector<uint8_t>& copy, const std::vector<uint8_t>& image) {
  if (copy.size() != image.size() && copy.size() != image.size() + SCORE_RECORD_SIZE) return false;
  return std::equal(image.begin(), image.end(), copy.begin());
}

// Read and execute wherever the copy may be read: a copy that lost its exec bits could never
// start, while one its player made read-only stays read-only.
mode_t runnable(mode_t mode) { return (mode & 0777) | ((mode & 0444) >> 2) | 0100; }

// The lock file, made with O_EXCL or opened as the plain file it must be. No value and no error
// when the folder is read-only and has none: nothing can be written there then anyway.
int open_lock(int folder, mode_t copy_mode, std::optional<Fd>& lock) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    Fd fd(::openat(folder, LOCK, O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.valid()) {
      (void)::fchmod(fd.get(), copy_mode & 0666);
      lock.emplace(fd.release());
      return 0;
    }
    if (errno == EACCES || errno == EROFS) return 0;
    if (errno != EEXIST) return errno;
    fd.reset(::openat(folder, LOCK, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid() && errno == ENOENT) continue;  // removed meanwhile: make it again
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0) return errno;
    if (!S_ISREG(info.st_mode)) return EINVAL;
    lock.emplace(fd.release());
    return 0;
  }
  return ENOENT;
}

bool take_lock(const Fd& lock) {
  const auto give_up = std::chrono::steady_clock::now() + LOCK_PATIENCE;
  while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Files are only made in the folder under the lock, so temporary files seen while holding it
// were left by a start or a save that was killed.
void remove_leftovers(int folder) {
  for (const char* name : OLD_LEFTOVERS) (void)::unlinkat(folder, name, 0);
  const int fd = ::dup(folder);
  if (fd < 0) return;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() == TEMP_PREFIX.size() + TEMP_SUFFIX_LENGTH && name.starts_with(TEMP_PREFIX))
      (void)::unlinkat(folder, entry->d_name, 0);
  }
  ::closedir(dir);
}

// The new copy: made beside the old one under a name of its own, flushed, and renamed over it,
// so that a crash or a full disk at any moment leaves the old copy or the new one, whole.
int put_in_place(int folder, const std::vector<uint8_t>& content, mode_t mode) {
  static constexpr char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string name;
  Fd fd;
  for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
    name = TEMP_PREFIX;
    for (std::size_t i = 0; i < TEMP_SUFFIX_LENGTH; ++i) name += LETTERS[random() % (sizeof LETTERS - 1)];
    fd.reset(::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid() && errno != EEXIST) return errno;
  }
  if (!fd.valid()) return EEXIST;
  int error = write_all(fd.get(), content);
  if (error == 0 && ::fchmod(fd.get(), mode) != 0) error = errno;
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  if (error == 0 && ::close(fd.release()) != 0) error = errno;
  if (error == 0 && ::renameat(folder, name.c_str(), folder, COPY) != 0) error = errno;
  if (error != 0) {
    (void)::unlinkat(folder, name.c_str(), 0);
    return error;
  }
  (void)::fsync(folder);
  return 0;
}

std::string link_target(int folder) {
  char target[4096];
  const ssize_t n = ::readlinkat(folder, COPY, target, sizeof target);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

Prepared prepare(const std::string& installed, const std::string& data_folder) {
  Prepared result;
  const std::string copy_name = data_folder + "/" + COPY;
  auto fail = [&](const std::string& why) {
    result.ok = false;
    result.message = why;
    return std::move(result);
  };

  Fd folder;
  if (int e = open_folder(data_folder, folder); e != 0)
    return fail("cannot make the folder " + data_folder + " for your copy of the game: " + error_text(e));
  std::vector<uint8_t> image;
  struct stat image_info {};
  if (int e = read_regular(AT_FDCWD, installed.c_str(), true, image, image_info); e != 0)
    return fail("cannot read the installed game " + installed + ": " + error_text(e));

  struct stat copy_info {};
  const bool copy_present = ::fstatat(folder.get(), COPY, &copy_info, AT_SYMLINK_NOFOLLOW) == 0;
  if (!copy_present && errno != ENOENT) return fail("cannot look at " + copy_name + ": " + error_text(errno));

  std::optional<Fd> lock;
  if (int e = open_lock(folder.get(), copy_present ? copy_info.st_mode : 0644, lock); e != 0)
    return fail(
        data_folder + "/" + LOCK +
        (e == ELOOP || e == EINVAL ? " is not a plain file; remove it" : " cannot be opened: " + error_text(e)));
  const bool locked = lock && take_lock(*lock);
  if (locked) remove_leftovers(folder.get());

  // Looked at again under the lock: another start may have made or replaced the copy meanwhile.
  std::vector<uint8_t> old;
  int old_error = read_regular(folder.get(), COPY, false, old, copy_info);
  if (old_error == ELOOP) {
    // A link the player made to a copy shared with others: it stays theirs, not upgraded here.
    std::vector<uint8_t> shared;
    if (read_regular(folder.get(), COPY, true, shared, copy_info) != 0)
      return fail(copy_name + " is a symbolic link to '" + link_target(folder.get()) +
                  "', which is not a program file it can start");
    if (!same_image(shared, image))
      result.message = "your " + copy_name + " is a link to '" + link_target(folder.get()) +
                       "', which is not the installed version; it is started as it is";
    result.ok = true;
    result.folder = folder.release();
    return result;
  }
  if (old_error == EINVAL) {
    if (::fchdir(folder.get()) == 0)
      if (const auto why = program_file::why_not_a_program_file(COPY)) return fail(copy_name + " " + *why);
    return fail(copy_name + " is not a program file");
  }
  if (old_error != 0 && old_error != ENOENT) return fail("cannot read " + copy_name + ": " + error_text(old_error));
  const bool have_copy = old_error == 0;

  if (have_copy && same_image(old, image)) {
    if ((copy_info.st_mode & 0100) == 0) {
      Fd fd(::openat(folder.get(), COPY, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      if (!fd.valid() || ::fchmod(fd.get(), runnable(copy_info.st_mode)) != 0)
        return fail(copy_name + " may not be run and cannot be made runnable: " + error_text(errno));
    }
    result.ok = true;
    result.folder = folder.release();
    return result;
  }

  std::vector<uint8_t> content = image;
  // A record goes over as it is; one damaged (a marker changed, cut short) as what could be read
  // of it, whole again. The game ranks a table out of order when it reads it.
  const std::span<const uint8_t> old_end = std::span<const uint8_t>(old).last(std::min(old.size(), SCORE_RECORD_SIZE));
  const RecordFound found = find_record(old_end);
  const bool carried =
      have_copy && (found.condition == RecordCondition::intact || found.condition == RecordCondition::damaged);
  RecordBytes record = encode_record(found.table, 0);
  if (has_record(old_end)) std::copy(old_end.begin(), old_end.end(), record.begin());
  if (carried) content.insert(content.end(), record.begin(), record.end());
  const int error = locked ? put_in_place(folder.get(), content, have_copy ? runnable(copy_info.st_mode) : 0755)
                           : (lock ? EWOULDBLOCK : EACCES);
  if (error != 0) {
    const std::string why =
        error == EWOULDBLOCK ? "another start or save held " + std::string(LOCK) + " too long" : error_text(error);
    if (!have_copy) return fail("cannot make your copy of the game in " + data_folder + ": " + why);
    result.message =
        "cannot upgrade " + copy_name + " to the installed version (" + why + "); starting the copy you have";
  } else if (carried) {
    std::printf("Carried the best results over to the new %s\n", COPY);
    std::fflush(stdout);
  }
  result.ok = true;
  result.folder = folder.release();
  return result;
}

}  // namespace user_copy
