/*
 * Picks the file to use for the record, or words the reason why there is none. The current folder
 * comes first; the caller's own_file, which running_program_file can supply, is tried only when
 * that name is not found there.
 */
#include "records/program_file_location.h"

#include <filesystem>
#include <system_error>

#include "records/program_file.h"
#include "records/score_record.h"

#ifdef _WIN32
#include <windows.h>
#include <vector>
#elif defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <unistd.h>
#endif

namespace program_file {

Location locate(const std::optional<std::string>& own_file) {
  const auto here = why_not_a_program_file(PROGRAM_FILE_NAME);
  if (!here) return {PROGRAM_FILE_NAME, std::nullopt};
  std::error_code ec;
  // With the error code passed in, a failure here leaves the folder empty in the message instead
  // of throwing.
  const std::string folder = std::filesystem::current_path(ec).string();
  // Compared with the exact text why_not_a_program_file returns, so rewording it there would cut
  // off the fallback below.
  if (*here != "not found")
    return {"", std::string(PROGRAM_FILE_NAME) + " in the current directory (" + folder + ") " + *here};
  const std::string missing = std::string(PROGRAM_FILE_NAME) + " not found in the current directory (" + folder + ")";
  if (!own_file)
    return {"", missing +
                    ", and the running program cannot tell its own file; start the game from the folder that holds it"};
  if (const auto own = why_not_a_program_file(own_file->c_str()))
    return {"", missing + ", and the running program's own file " + *own_file + " " + *own +
                    "; start the game from the folder that holds it"};
  return {*own_file, std::nullopt};
}

std::optional<std::string> running_program_file() {
#ifdef _WIN32
  // The record code opens files by their names in the system's code page: a path it cannot
  // spell there is no path to use.
  std::vector<wchar_t> wide(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, wide.data(), static_cast<DWORD>(wide.size()));
    if (n == 0) return std::nullopt;
    // A path that does not fit returns the full buffer size, so only a smaller n is whole; the
    // buffer then doubles, 260 to 520 and on.
    if (n < wide.size()) break;
    if (wide.size() >= 32768) return std::nullopt;
    wide.resize(wide.size() * 2);
  }
  BOOL lossy = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), -1, nullptr, 0, nullptr, &lossy);
  // The size counts the terminator, so 1 means an empty path; the resize below drops it again.
  if (size <= 1 || lossy) return std::nullopt;
  std::string path(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), -1, path.data(), size, nullptr, nullptr);
  path.resize(static_cast<std::size_t>(size - 1));
  return path;
#elif defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::string path(4096, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) return std::nullopt;
    // readlink cuts a long path without an error, so a completely filled buffer counts as cut and
    // is read again at twice the size.
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
#else
  return std::nullopt;
#endif
}

}  // namespace program_file
