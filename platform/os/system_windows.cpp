#include <windows.h>
// After windows.h:
#include <knownfolders.h>
#include <shlobj.h>

#include <ctime>
#include <string>

#include "platform/os/system.h"

namespace os {

namespace {

std::string narrow(const wchar_t* wide) {
  const int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return "";
  std::string out(static_cast<std::size_t>(n - 1), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, -1, out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

std::string screenshot_folder() {
  PWSTR pictures = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &pictures) == S_OK) folder = narrow(pictures);
  CoTaskMemFree(pictures);
  return (folder.empty() ? std::string(".") : folder) + "\\zelmot";
}

// Windows' sound drivers print nothing of their own.
void quiet_audio_library() {}

int64_t local_seconds_now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  std::tm utc{};
  localtime_s(&local, &t);
  gmtime_s(&utc, &t);
  // The same broken-down time read as UTC both ways: their difference is the zone's offset.
  return static_cast<int64_t>(t) + (_mkgmtime(&local) - _mkgmtime(&utc));
}

void name_window_class(const char*) {}

}  // namespace os
