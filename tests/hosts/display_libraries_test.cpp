// What a window start names when no window opens: the libraries of the X11 and Wayland back ends
// the system cannot load, or nothing when one of the two has all of its own.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hosts/display_libraries.h"

namespace {

struct Case {
  const char* what;
  std::set<std::string> present;
  const char* named;
};

const std::set<std::string> WAYLAND = {"libwayland-client.so.0", "libwayland-cursor.so.0", "libwayland-egl.so.1",
                                       "libxkbcommon.so.0"};

TEST(DisplayLibraries, NamesWhatNeitherBackEndCanLoad) {
  const Case cases[] = {
      {"a bare system",
       {},
       "libX11.so.6 for X11; libwayland-client.so.0, libwayland-cursor.so.0, "
       "libwayland-egl.so.1, libxkbcommon.so.0 for Wayland"},
      {"X11 alone", {"libX11.so.6"}, ""},
      {"Wayland alone", WAYLAND, ""},
      {"Wayland without xkbcommon",
       {"libwayland-client.so.0", "libwayland-cursor.so.0", "libwayland-egl.so.1"},
       "libX11.so.6 for X11; libxkbcommon.so.0 for Wayland"},
      {"only xkbcommon",
       {"libxkbcommon.so.0"},
       "libX11.so.6 for X11; libwayland-client.so.0, libwayland-cursor.so.0, libwayland-egl.so.1 for Wayland"},
  };
  for (const Case& c : cases) {
    const auto can_load = [&](const char* file) { return c.present.count(file) > 0; };
    EXPECT_EQ(pc::missing_display_libraries(can_load), c.named) << c.what;
  }
}

}  // namespace
