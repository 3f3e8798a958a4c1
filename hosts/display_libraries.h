// The libraries a window needs on X11 and Wayland desktops. SDL loads them when it starts (the
// portable program carries none of them), so on a system without them SDL says only that no
// video device is available; this names the files, so that a player knows what to install.
#pragma once
#include <functional>
#include <string>

namespace pc {

// The libraries of both back ends that `can_load` cannot load, as
// "libX11.so.6 for X11; libwayland-client.so.0, libxkbcommon.so.0 for Wayland", or "" when one
// back end has them all.
std::string missing_display_libraries(const std::function<bool(const char* file)>& can_load);

}  // namespace pc
