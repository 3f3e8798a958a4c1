// What the window host needs from the operating system and does differently on each: one
// implementation for POSIX systems (system_posix.cpp) and one for Windows (system_windows.cpp).
#pragma once
#include <cstdint>
#include <string>

struct SDL_Window;

namespace os {

// Standard output and error where the program was started from a console but has none of its
// own (a Windows program with a window): --help, the runner's messages and the errors show in
// that console. Output already sent somewhere (a file, a pipe) stays there.
void use_parent_console();

// The per-user folder for the window's screenshots (Ctrl+F5): the Pictures folder's "zelmot".
std::string screenshot_folder();

// Called before the audio device opens: keeps the system's sound library from printing its own
// complaints about devices it cannot open.
void quiet_audio_library();

// Whether the system can load the shared library `file` (a soname such as "libX11.so.6"). Used
// to name what is missing when no window opens; on Windows always true.
bool can_load_library(const char* file);

// The local time now, in seconds since 1970 as if local time were UTC (the clock DOS kept).
int64_t local_seconds_now();

// The processor time all threads of the program have used, in seconds. Coarse on some systems
// (a scheduler tick: 10 to 16 ms), so only differences over longer times mean anything.
double process_cpu_seconds();

// What the system's video needs before SDL starts it. On X11 and Wayland: the class a desktop
// groups the window by (the desktop entry's StartupWMClass). On Windows: a window sized in the
// desktop's points that draws at the screen's real resolution, as high-DPI drawables do
// elsewhere, instead of a picture that Windows enlarges and blurs.
void before_video_starts(const char* window_class);

// Where the system ends the program as soon as it has told it that the session ends (Windows,
// after WM_ENDSESSION), `store_now` is called at that moment to store what the orderly end
// would. Elsewhere a session's end arrives as an ending signal (end_signals.h) and nothing
// more is needed.
void set_session_end_handler(void (*store_now)());
// Called by the window host once its window is open.
void watch_session_end(SDL_Window* window);

}  // namespace os
