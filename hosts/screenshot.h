// Screenshots of the window (a window key): the shown picture at 4:3, as a player sees it, written
// as a numbered PNG into the player's pictures folder.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pc {

inline constexpr int SCREENSHOT_WIDTH = 1280;
inline constexpr int SCREENSHOT_HEIGHT = 960;

// The 640x350 picture at 1280x960, sharp: every pixel doubled across and tripled down, then the
// 1050 lines blended linearly to 960, as the window's default scaling shows it.
std::vector<uint32_t> picture_at_4x3(const uint32_t* pixels);

// Where screenshots go: $XDG_PICTURES_DIR/zelmot (from the environment or the user-dirs file),
// else the game's folder under $XDG_DATA_HOME (~/.local/share/zelmot/screenshots). `getenv`
// reads the environment, so that the choice can be tested.
std::string screenshot_folder(const std::function<const char*(const char*)>& getenv);

// Writes the next free zelmot-NNNN.png (and with `raw` also zelmot-NNNN-raw.png, the 640x350
// picture as it is in display memory) into `folder`, made if missing. The path of the 4:3
// picture, or "" with `error` set.
std::string write_screenshot(const std::string& folder, const uint32_t* pixels, bool raw, std::string& error);

}  // namespace pc
