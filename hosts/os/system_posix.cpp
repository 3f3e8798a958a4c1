#include <dlfcn.h>

#include <cstdlib>
#include <ctime>

#include "hosts/os/system.h"
#include "hosts/screenshot.h"

namespace os {

namespace {
extern "C" void quiet_alsa_error(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void use_parent_console() {}

std::string screenshot_folder() {
  return pc::screenshot_folder([](const char* name) { return std::getenv(name); });
}

// ALSA's library prints its own lines for every device it cannot open (on a machine without a
// sound card, a dozen at each start) before SDL moves on. SDL loads the library at run time; so
// do we, to hand it a handler that keeps quiet. Without the library there is nothing to silence.
void quiet_audio_library() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetErrorHandler = int (*)(ErrorHandler);
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (alsa == nullptr) return;
  if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&quiet_alsa_error);
  // The library stays loaded: SDL's ALSA driver uses this same instance and its handler.
}

bool can_load_library(const char* file) {
  void* library = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) return false;
  dlclose(library);
  return true;
}

int64_t local_seconds_now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int64_t>(t) + local.tm_gmtoff;
}

double process_cpu_seconds() {
  timespec t{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0.0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void set_session_end_handler(void (*)()) {}
void watch_session_end(SDL_Window*) {}

void before_video_starts(const char* window_class) {
  setenv("SDL_VIDEO_X11_WMCLASS", window_class, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", window_class, 0);
}

}  // namespace os
