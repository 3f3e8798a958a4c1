#include "hosts/display_libraries.h"

#include <array>

namespace pc {

namespace {
struct BackEnd {
  const char* name;
  std::array<const char*, 4> files;  // those SDL's driver cannot start without; nullptr ends
};
// The sonames SDL's X11 and Wayland drivers load (the same on every distribution).
constexpr std::array<BackEnd, 2> BACK_ENDS{{
    {"X11", {"libX11.so.6", nullptr, nullptr, nullptr}},
    {"Wayland", {"libwayland-client.so.0", "libwayland-cursor.so.0", "libwayland-egl.so.1", "libxkbcommon.so.0"}},
}};
}  // namespace

std::string missing_display_libraries(const std::function<bool(const char* file)>& can_load) {
  std::string missing;
  for (const BackEnd& back_end : BACK_ENDS) {
    std::string missing_here;
    for (const char* file : back_end.files) {
      if (file == nullptr || can_load(file)) continue;
      missing_here += (missing_here.empty() ? "" : ", ") + std::string(file);
    }
    if (missing_here.empty()) return "";
    missing += (missing.empty() ? "" : "; ") + missing_here + " for " + back_end.name;
  }
  return missing;
}

}  // namespace pc
