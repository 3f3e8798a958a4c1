// Reading and rewriting the program file safely. The running executable cannot be opened for
// writing, and a torn file would lose the record and the program with it, so every change
// builds the whole new file beside the old one, flushes it and renames it over the old name:
// a crash at any moment leaves either the old file or the new one.
//
// Writers serialise on flock() of "<file>.lock" next to the file. flock rather than fcntl
// locks: an flock lock belongs to the open file description, so two opens in one process (or
// two threads) exclude each other too, and closing some other descriptor of the file cannot
// drop it. The lock cannot be on the program file itself, because the rename gives that name
// a new inode. Readers take no lock: a rename is atomic, so they see one whole file or the
// other.
//
// All POSIX calls of the record code live here.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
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
  int error = 0;  // errno of the failed call
};

// Under the lock: reads the whole file, builds the new content from it and puts it in place,
// keeping the file's mode (and its owner where the system allows). A symbolic link is followed
// and the file it names is replaced. A failed update leaves the file as it was.
UpdateResult update_file(const char* path, const Builder& build);

// The steps of an update, in order, for tests that inject faults between them.
enum class Step {
  lock,         // open the lock file and take the lock
  read,         // read the current file
  create_temp,  // create the new file beside it
  write_temp,
  set_mode,     // give the new file the old one's owner and mode
  sync_temp,
  close_temp,
  rename,       // the commit point: the new file takes the old one's name
  sync_dir,
  done,         // everything written, the lock not yet given back
};
// Called before each step; a non-zero return fails that step with the returned errno value.
// A test may also end the process inside the hook to stand for a crash at that point.
using StepHook = int (*)(Step);
void set_step_hook(StepHook hook);

}  // namespace program_file
