// The program file's safe rewrite on Windows. The update writes the whole new file beside the
// old one ("zelmot.exe.tmp-XXXXXX"), flushes it and moves it over "zelmot.exe" in one step. But
// Windows neither opens a running program for writing nor replaces or deletes it, only renames
// it: for the usual save, the game's own into the file it runs from, ReplaceFile moves the old
// file away ("zelmot.exe.old-XXXXXX.exe") and the new one into its name in one call, so no step
// of ours, and no kill at one, falls between the two. The old file is removed then, which fails
// while it still runs: whoever next reads the table or takes the lock removes it later, under
// the lock.
//
// Windows has no call that hands a running program's name to another file in one step (a hard
// link's name cannot be removed either), so a kill inside ReplaceFile (or between the two
// renames of earlier versions) can still leave no "zelmot.exe" but both whole files beside it.
// The old one keeps a name that ends in ".exe", so the player can start it; the program,
// started by any name, and any writer or load that finds the name missing, renames the new one
// into place. A temporary file is complete once the old file has been moved away, and a writer
// clears every stale one under the lock before it makes its own, so a temporary file found with
// the name missing is that writer's finished one (checked by its record's markers).
//
// Writers serialise on LockFileEx of "<file>.lock": a lock belongs to the handle, so two
// opens in one process exclude each other, and it ends with the process that holds it.
#include <windows.h>
// After windows.h:
#include <aclapi.h>

#include <cerrno>
#include <random>
#include <string>
#include <thread>

#include "records/program_file.h"
#include "records/program_file_hooks.h"
#include "records/record_format.h"

namespace program_file {
namespace {

constexpr auto LOCK_RETRY = std::chrono::milliseconds(5);
constexpr std::size_t SUFFIX_LENGTH = 6;

// The errno value that stands for a Windows error in UpdateResult and ReadResult.
int errno_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_LOCK_VIOLATION: return EWOULDBLOCK;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    default: return EIO;
  }
}
int last_errno() { return errno_of(GetLastError()); }

class Handle {
 public:
  explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { reset(); }
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  // Closes now and reports the error, which for a written file can be the first sign of a
  // full disk.
  int close_checked() {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return CloseHandle(h) ? 0 : last_errno();
  }
  void reset(HANDLE h = INVALID_HANDLE_VALUE) {
    if (valid()) CloseHandle(h_);
    h_ = h;
  }

 private:
  HANDLE h_;
};

// The file to update: its folder (with a separator at the end, or empty) and its name there.
struct Target {
  std::string folder;
  std::string base;
  std::string path() const { return folder + base; }
  std::string sibling(const std::string& name) const { return folder + name; }
};

Target split(const char* path) {
  const std::string p = path;
  const std::size_t cut = p.find_last_of("/\\:");
  if (cut == std::string::npos) return {"", p};
  return {p.substr(0, cut + 1), p.substr(cut + 1)};
}

std::string random_suffix() {
  static constexpr char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string s;
  for (std::size_t i = 0; i < SUFFIX_LENGTH; ++i) s += LETTERS[random() % (sizeof LETTERS - 1)];
  return s;
}

std::string temp_prefix(const Target& t) { return t.base + ".tmp-"; }
std::string old_prefix(const Target& t) { return t.base + ".old-"; }

// Names in the folder made of `prefix` and a random suffix (".exe" after it for an old file).
template <typename Visit>
void for_each_left(const Target& t, const std::string& prefix, Visit visit) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(t.sibling(prefix + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    const std::size_t length = prefix.size() + SUFFIX_LENGTH;
    const bool ours = name.size() == length || (name.size() == length + 4 && name.ends_with(".exe"));
    if (ours && name.starts_with(prefix)) visit(name, found);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// Under the lock, old files renamed away: each goes once its program has ended (deleting a
// running one fails).
void remove_old_files(const Target& t) {
  for_each_left(t, old_prefix(t),
                [&](const std::string& name, const WIN32_FIND_DATAA&) { DeleteFileA(t.sibling(name).c_str()); });
}

// Shared with everyone, renaming included: the writer renames the file it has open.
HANDLE open_for_reading(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ | READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

int read_range(HANDLE file, uint64_t from, std::vector<uint8_t>& bytes) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(from);
  if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) return last_errno();
  std::size_t got = 0;
  while (got < bytes.size()) {
    DWORD n = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, 1u << 20));
    if (!ReadFile(file, bytes.data() + got, chunk, &n, nullptr)) return last_errno();
    if (n == 0) break;  // shortened meanwhile
    got += n;
  }
  bytes.resize(got);
  return 0;
}

int file_size(HANDLE file, uint64_t& size) {
  LARGE_INTEGER s;
  if (!GetFileSizeEx(file, &s)) return last_errno();
  size = static_cast<uint64_t>(s.QuadPart);
  return 0;
}

bool ends_with_record(const std::string& path) {
  Handle file(open_for_reading(path));
  uint64_t size = 0;
  if (!file.valid() || file_size(file.get(), size) != 0 || size < SCORE_RECORD_SIZE) return false;
  std::vector<uint8_t> markers(2);
  return read_range(file.get(), size - SCORE_RECORD_SIZE, markers) == 0 && markers.size() == 2 &&
         markers[0] == SCORE_RECORD_MARKER && markers[1] == SCORE_RECORD_MARKER;
}

// Under the lock: puts a file back under the program's name when a crash between the two
// renames left it without one, preferring the new file to the old.
void recover_missing(const Target& t) {
  if (GetFileAttributesA(t.path().c_str()) != INVALID_FILE_ATTRIBUTES || GetLastError() != ERROR_FILE_NOT_FOUND) return;
  for (const std::string& prefix : {temp_prefix(t), old_prefix(t)}) {
    std::string newest;
    FILETIME newest_time{};
    for_each_left(t, prefix, [&](const std::string& name, const WIN32_FIND_DATAA& found) {
      if (!ends_with_record(t.sibling(name))) return;
      if (newest.empty() || CompareFileTime(&found.ftLastWriteTime, &newest_time) > 0) {
        newest = name;
        newest_time = found.ftLastWriteTime;
      }
    });
    if (!newest.empty() && MoveFileExA(t.sibling(newest).c_str(), t.path().c_str(), MOVEFILE_WRITE_THROUGH)) return;
  }
}

// New files are only made under the lock, so any left while we hold it were left by a writer
// that died before it renamed the old file away.
void remove_stale_temps(const Target& t) {
  for_each_left(t, temp_prefix(t),
                [&](const std::string& name, const WIN32_FIND_DATAA&) { DeleteFileA(t.sibling(name).c_str()); });
}

int take_lock(const Target& t, Handle& lock, const std::function<void()>& while_waiting,
              std::chrono::milliseconds patience = current_lock_patience()) {
  lock.reset(CreateFileA(t.sibling(t.base + ".lock").c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!lock.valid()) return last_errno();
  const auto give_up = std::chrono::steady_clock::now() + patience;
  for (;;) {
    OVERLAPPED from_start{};
    if (LockFileEx(lock.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &from_start)) return 0;
    const DWORD error = GetLastError();
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return errno_of(error);
    if (std::chrono::steady_clock::now() >= give_up) return EWOULDBLOCK;
    if (while_waiting) while_waiting();
    std::this_thread::sleep_for(LOCK_RETRY);
  }
}

int write_all(HANDLE file, std::span<const uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD n = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!WriteFile(file, bytes.data() + done, chunk, &n, nullptr)) return last_errno();
    done += n;
  }
  return 0;
}

// The new file until it has taken the name: removed again on any failure before that.
struct TempFile {
  Handle file;
  std::string path;
  bool committed = false;
  ~TempFile() {
    file.reset();
    if (!path.empty() && !committed) DeleteFileA(path.c_str());
  }
};

// The old file's access rules, so that a folder shared by several users keeps them; best
// effort, as a file system without them (FAT) has none to give.
void copy_access_rules(HANDLE from, HANDLE to) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(from, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr, &descriptor) !=
      ERROR_SUCCESS)
    return;
  (void)SetSecurityInfo(to, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, dacl, nullptr);
  LocalFree(descriptor);
}

// The new file takes the program's name in one step where the old file is not running (a save
// by another program, a copy started by another name); a running one is moved to `backup` in
// the same call (Windows renames a running program but deletes none). 0, or the error with the
// names as they were.
int replace_names(const Target& t, const std::string& temp_path, const std::string& backup) {
  if (MoveFileExA(temp_path.c_str(), t.path().c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  if (GetLastError() != ERROR_ACCESS_DENIED) return last_errno();
  if (ReplaceFileA(t.path().c_str(), temp_path.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                   nullptr))
    return 0;
  const DWORD error = GetLastError();
  // The old file was moved to the backup name, but the new one did not follow: put it back.
  if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
    MoveFileExA(backup.c_str(), t.path().c_str(), MOVEFILE_WRITE_THROUGH);
  return error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 ||
                 error == ERROR_UNABLE_TO_REMOVE_REPLACED
             ? EACCES
             : errno_of(error);
}

int replace(const Target& t, std::span<const uint8_t> content, Handle& old_file, DWORD old_attributes) {
  // The rename would replace even a file its owner made read-only; respect that.
  if ((old_attributes & FILE_ATTRIBUTE_READONLY) != 0) return EACCES;
  TempFile temp;
  if (int e = fault_before(Step::create_temp); e != 0) return e;
  for (int attempt = 0; attempt < 100 && !temp.file.valid(); ++attempt) {
    const std::string path = t.sibling(temp_prefix(t) + random_suffix());
    temp.file.reset(CreateFileA(path.c_str(), GENERIC_WRITE | READ_CONTROL | WRITE_DAC, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (temp.file.valid()) temp.path = path;
    else if (GetLastError() != ERROR_FILE_EXISTS) return last_errno();
  }
  if (!temp.file.valid()) return EEXIST;
  if (int e = fault_before(Step::write_temp); e != 0) return e;
  if (int e = write_all(temp.file.get(), content); e != 0) return e;
  if (int e = fault_before(Step::set_mode); e != 0) return e;
  copy_access_rules(old_file.get(), temp.file.get());
  if (int e = fault_before(Step::sync_temp); e != 0) return e;
  if (!FlushFileBuffers(temp.file.get())) return last_errno();
  if (int e = fault_before(Step::close_temp); e != 0) return e;
  if (int e = temp.file.close_checked(); e != 0) return e;

  if (int e = fault_before(Step::rename); e != 0) return e;
  old_file.reset();  // an open file's name is not given to another
  // The commit point. The old file's name is a free one: the folder is ours under the lock.
  const std::string backup = t.sibling(old_prefix(t) + random_suffix() + ".exe");
  if (int e = replace_names(t, temp.path, backup); e != 0) return e;
  temp.committed = true;
  (void)fault_before(Step::sync_dir);
  DeleteFileA(backup.c_str());  // fails while the old program runs: removed later
  return 0;
}

}  // namespace

ReadResult read_file_end(const char* path, std::size_t max_bytes) {
  ReadResult result;
  const Target t = split(path);
  {
    // The tidying needs the lock (a writer may still rename its old file back) but a reader
    // never waits for it: while another writer holds it, the next reader tidies.
    Handle lock;
    if (take_lock(t, lock, {}, std::chrono::milliseconds(0)) == 0) {
      recover_missing(t);
      remove_old_files(t);
    }
  }
  Handle file(open_for_reading(path));
  if (!file.valid() && GetLastError() == ERROR_FILE_NOT_FOUND) {
    // A writer died between its renames while another held the lock: wait for it and look again.
    Handle lock;
    if (take_lock(t, lock, {}) == 0) recover_missing(t);
    file.reset(open_for_reading(path));
  }
  uint64_t size = 0;
  if (!file.valid()) {
    result.error = last_errno();
    return result;
  }
  if (int e = file_size(file.get(), size); e != 0) {
    result.error = e;
    return result;
  }
  const std::size_t wanted = size < max_bytes ? static_cast<std::size_t>(size) : max_bytes;
  result.bytes.resize(wanted);
  result.error = read_range(file.get(), size - wanted, result.bytes);
  return result;
}

UpdateResult update_file(const char* path, const Builder& build, const std::function<void()>& while_waiting) {
  const auto failed = [](int error) { return UpdateResult{UpdateStatus::failed, error, 0, {}}; };
  const Target t = split(path);
  Handle lock;
  if (int e = fault_before(Step::lock); e != 0) return failed(e);
  if (int e = take_lock(t, lock, while_waiting); e != 0) return failed(e);
  recover_missing(t);
  remove_stale_temps(t);
  remove_old_files(t);

  if (int e = fault_before(Step::read); e != 0) return failed(e);
  Handle file(open_for_reading(t.path()));
  if (!file.valid()) return failed(last_errno());
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info)) return failed(last_errno());
  uint64_t size = 0;
  if (int e = file_size(file.get(), size); e != 0) return failed(e);
  std::vector<uint8_t> current(static_cast<std::size_t>(size));
  if (int e = read_range(file.get(), 0, current); e != 0) return failed(e);

  const std::optional<std::vector<uint8_t>> next = build(current);
  if (!next || *next == current) return UpdateResult{UpdateStatus::unchanged, 0, 0, {}};
  if (int e = replace(t, *next, file, info.dwFileAttributes); e != 0) return failed(e);
  (void)fault_before(Step::done);
  const uint64_t names = info.nNumberOfLinks;
  return UpdateResult{UpdateStatus::written, 0, names > 1 ? names - 1 : 0, {}};
}

std::optional<std::string> why_not_a_program_file(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      // A writer that died between its renames left the file beside its name.
      const Target t = split(path);
      Handle lock;
      if (take_lock(t, lock, {}) == 0) recover_missing(t);
      if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) return why_not_a_program_file(path);
      return "not found";
    }
    return "cannot be looked at (error " + std::to_string(error) + ")";
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return "is a directory, not the program file";
  return std::nullopt;
}

}  // namespace program_file
