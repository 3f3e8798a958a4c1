#include "records/program_file_access.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <random>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace program_file {

namespace {

// The file a save replaces: the one a link leads to.
std::filesystem::path target_of(const char* path) {
  std::error_code ec;
  std::filesystem::path target = std::filesystem::canonical(path, ec);
  return ec ? std::filesystem::path(path) : target;
}

// The folder a save writes its new file into.
std::filesystem::path folder_of(const char* path) {
  const std::filesystem::path folder = target_of(path).parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

int why_not_writable(const char* path) {
#ifdef _WIN32
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return ENOENT;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return EACCES;
  // Windows tells a folder's rights only by trying: a file of its own, gone when closed.
  std::random_device random;
  const std::string probe = (folder_of(path) / ("zelmot.exe.tmp-probe" + std::to_string(random() % 1000000))).string();
  const HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS ? 0 : error == ERROR_WRITE_PROTECT ? EROFS : EACCES;
  }
  CloseHandle(h);
  return 0;
#else
  // Root passes every access check, but its save leaves a file that no one may write as it is.
  struct stat info {};
  if (::geteuid() == 0 && ::stat(path, &info) == 0 && (info.st_mode & 0222) == 0) return EACCES;
  if (::access(path, W_OK) != 0 && errno != ETXTBSY) return errno;
  if (::access(folder_of(path).c_str(), W_OK | X_OK) != 0) return errno;
  return 0;
#endif
}

std::optional<std::string> why_lock_unusable(const char* path) {
  const std::string lock = target_of(path).filename().string() + ".lock";
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(folder_of(path) / lock, ec);
  if (ec || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return std::nullopt;
  return lock + " is not a plain file; remove it";
}

}  // namespace program_file
