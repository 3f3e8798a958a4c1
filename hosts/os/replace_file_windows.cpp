/*
 * Replaces a file by way of a randomly named sibling: write, flush, close, then move over the
 * target. Paths arrive as UTF-8 and are widened for the system's calls; failures come back as the
 * system's message, success as an empty string.
 */
#include <windows.h>

#include <random>
#include <system_error>

#include "hosts/os/replace_file.h"

namespace os {

namespace {

std::string last_error() { return std::system_category().message(static_cast<int>(::GetLastError())); }

std::wstring wide(const std::string& utf8) {
  // The length -1 makes the count include the terminating zero: "abc" gives 4, cut to 3 below. A
  // failed conversion gives an empty string.
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  std::wstring out(n > 0 ? static_cast<std::size_t>(n) : 1U, L'\0');
  if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, out.data(), n);
  out.resize(out.size() - 1);  // without the terminating zero
  return out;
}

}  // namespace

std::string replace_file(const std::string& path, const std::string& contents) {
  std::random_device rd;
  const std::wstring target = wide(path);
  const std::wstring temp = wide(path + ".tmp-" + std::to_string(rd()));
  // CREATE_NEW: a file or link already there under this name is never written through.
  const HANDLE file =
      ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return last_error();
  std::string error;
  DWORD written = 0;
  if (!::WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) ||
      written != contents.size() || !::FlushFileBuffers(file))
    error = last_error();
  ::CloseHandle(file);
  // The handle must be closed by now: it was opened with no sharing, which would block the move.
  if (error.empty() && !::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = last_error();
  if (!error.empty()) ::DeleteFileW(temp.c_str());
  return error;
}

std::string user_config_folder(const std::function<const char*(const char*)>& getenv) {
  const char* appdata = getenv("APPDATA");
  if (appdata != nullptr && appdata[0] != '\0') return appdata;
  return {};
}

}  // namespace os
