// Reading and rewriting the program file safely. The running executable cannot be opened for
// writing, and a torn file would lose the record and the program with it, so every change
// builds the whole new file beside the old one, flushes it and renames it over the old name:
// a crash at any moment leaves either the old file or the new one.
//
// Writers serialise on flock() of "<file>.lock" next to the file, made with the read and write
// bits of the program file whatever the umask, so that everyone who may store a result may also
// take the lock. flock rather than fcntl
// locks: an flock lock belongs to the open file description, so two opens in one process (or
// two threads) exclude each other too, and closing some other descriptor of the file cannot
// drop it. The lock cannot be on the program file itself, because the rename gives that name
// a new inode. Readers take no lock: a rename is atomic, so they see one whole file or the
// other.
//
// Every call works relative to a descriptor of the folder, so a folder whose path is longer
// than PATH_MAX still works. All POSIX calls of the record code live here; the Windows form of
// the same rewrite is program_file_windows.cpp.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace program_file {

struct ReadResult {
  std::vector<uint8_t> bytes;
  int error = 0;  // errno of the failed call, 0 when the bytes were read
};

// The last `max_bytes` bytes of the file (all of it when it is shorter).
ReadResult read_file_end(const char* path, std::size_t max_bytes);

// Computes the new content from the current one; no value (or the same bytes) leaves the file
// untouched.
using Builder = std::function<std::optional<std::vector<uint8_t>>(std::span<const uint8_t>)>;

enum class UpdateStatus { written, unchanged, failed };
struct UpdateResult {
  UpdateStatus status = UpdateStatus::failed;
  // errno of the failed call; EWOULDBLOCK when another writer held the lock too long
  int error = 0;
  // Written: the other names (hard links) of the old file, which keep the old content.
  uint64_t other_names = 0;
  // Failed by a rule of the save's own rather than a refused call: what to tell the player
  // ("zelmot.exe.lock is not a plain file; remove it").
  std::string why;
};

// Under the lock: reads the whole file, builds the new content from it and puts it in place,
// keeping the file's mode, its extended attributes (and with them ACLs, file capabilities and
// security labels, where the system allows setting them) and its owner where allowed. A
// symbolic link is followed and the file it names is replaced; run as root, only a link of
// root's own, and a file that no one may write stays unwritten. A lock file that is not a plain
// file fails the update. A failed update leaves the file as it was. While another writer holds the lock,
// `while_waiting` is called between tries.
UpdateResult update_file(const char* path, const Builder& build, const std::function<void()>& while_waiting = {});

// Why `path` cannot be the program file, or no value when it names a regular file (symbolic
// links followed): "not found", or what it is ("is a directory, not the program file", "is a
// symbolic link to 'TARGET', which does not exist", ...), or why it cannot be looked at.
std::optional<std::string> why_not_a_program_file(const char* path);

// How long a writer waits for another one before it gives up; a save holds the lock for a few
// milliseconds, so only a stopped or hung process can hold it this long. Tests shorten it.
inline constexpr std::chrono::milliseconds DEFAULT_LOCK_PATIENCE = std::chrono::seconds(10);
void set_lock_patience(std::chrono::milliseconds patience);

// The steps of an update, in order, for tests that inject faults between them.
enum class Step {
  lock,         // open the lock file and take the lock
  read,         // read the current file
  create_temp,  // create the new file beside it
  write_temp,
  set_mode,  // give the new file the old one's owner and mode
  sync_temp,
  close_temp,
  rename,  // the commit point: the new file takes the old one's name
  sync_dir,
  done,  // everything written, the lock not yet given back
};
// Called before each step; a non-zero return fails that step with the returned errno value.
// A test may also end the process inside the hook to stand for a crash at that point.
using StepHook = int (*)(Step);
void set_step_hook(StepHook hook);

}  // namespace program_file
