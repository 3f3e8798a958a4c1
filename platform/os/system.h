// What the window host needs from the operating system and does differently on each: one
// implementation for POSIX systems (system_posix.cpp) and one for Windows (system_windows.cpp).
#pragma once
#include <cstdint>
#include <string>

namespace os {

// The per-user folder for the window's screenshots (Ctrl+F5): the Pictures folder's "zelmot".
std::string screenshot_folder();

// Called before the audio device opens: keeps the system's sound library from printing its own
// complaints about devices it cannot open.
void quiet_audio_library();

// The local time now, in seconds since 1970 as if local time were UTC (the clock DOS kept).
int64_t local_seconds_now();

// The class a desktop groups the window by (the desktop entry's StartupWMClass on X11 and
// Wayland; Windows groups by program file). Call before the video starts.
void name_window_class(const char* name);

}  // namespace os
