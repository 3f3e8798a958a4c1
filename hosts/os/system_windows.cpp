#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>
// After windows.h:
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "hosts/os/system.h"

namespace os {

namespace {

void (*session_end_handler)() = nullptr;
WNDPROC sdl_window_proc = nullptr;

// SDL 2 passes the session's end to nobody: Windows asks whether it may end the session
// (WM_QUERYENDSESSION: yes), then says it does (WM_ENDSESSION) and ends the program as soon as
// that message is answered. The result is stored before the answer.
LRESULT CALLBACK session_watching_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_QUERYENDSESSION) return TRUE;
  if (message == WM_ENDSESSION) {
    if (w != FALSE && session_end_handler != nullptr) session_end_handler();
    return 0;
  }
  return CallWindowProcW(sdl_window_proc, window, message, w, l);
}

std::string narrow(const wchar_t* wide) {
  const int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return "";
  std::string out(static_cast<std::size_t>(n - 1), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, -1, out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

void use_parent_console() {
  const auto missing = [](DWORD which) {
    const HANDLE h = GetStdHandle(which);
    return h == nullptr || h == INVALID_HANDLE_VALUE;
  };
  if (!missing(STD_OUTPUT_HANDLE) && !missing(STD_ERROR_HANDLE)) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from Explorer: nowhere to write
  if (missing(STD_OUTPUT_HANDLE)) (void)std::freopen("CONOUT$", "w", stdout);
  if (missing(STD_ERROR_HANDLE)) (void)std::freopen("CONOUT$", "w", stderr);
}

bool is_ascii(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string screenshot_folder() {
  PWSTR pictures = nullptr;
  std::wstring folder;
  if (SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &pictures) == S_OK) folder = pictures;
  CoTaskMemFree(pictures);
  if (folder.empty()) return ".\\zelmot";
  folder += L"\\zelmot";
  const std::string named = narrow(folder.c_str());
  if (is_ascii(named)) return named;
  // The screenshot code takes the folder as bytes, which the C runtime's file calls and
  // std::filesystem read differently beyond ASCII (a user named Jürgen): the folder's short
  // name, where the volume keeps them, is ASCII.
  (void)CreateDirectoryW(folder.c_str(), nullptr);
  wchar_t short_name[MAX_PATH];
  const DWORD n = GetShortPathNameW(folder.c_str(), short_name, MAX_PATH);
  if (n > 0 && n < MAX_PATH && is_ascii(narrow(short_name))) return narrow(short_name);
  return named;
}

// Windows' sound drivers print nothing of their own.
void quiet_audio_library() {}

bool can_load_library(const char*) { return true; }

int64_t local_seconds_now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  std::tm utc{};
  localtime_s(&local, &t);
  gmtime_s(&utc, &t);
  // The same broken-down time read as UTC both ways: their difference is the zone's offset.
  return static_cast<int64_t>(t) + (_mkgmtime(&local) - _mkgmtime(&utc));
}

double process_cpu_seconds() {
  FILETIME created{}, ended{}, kernel{}, user{};
  if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0.0;
  const auto hundred_ns = [](const FILETIME& f) {
    return static_cast<double>((uint64_t{f.dwHighDateTime} << 32) | f.dwLowDateTime);
  };
  return (hundred_ns(kernel) + hundred_ns(user)) * 1e-7;
}

void set_session_end_handler(void (*store_now)()) { session_end_handler = store_now; }

void watch_session_end(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (sdl_window_proc != nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return;
  sdl_window_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(info.info.win.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&session_watching_proc)));
}

void before_video_starts(const char*) {
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
}

}  // namespace os
