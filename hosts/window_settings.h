// The window's remembered settings (size, full screen, scaling, renderer, volume, mute, what
// losing the focus does) as the text of zelmot.conf: "key = value" lines and "#" comments.
// The game's own options (level, height, sound, name) are not among them: they last one run.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/window_options.h"

namespace pc {

// Each setting the file gives; an absent one leaves the program's default.
struct WindowSettings {
  std::optional<int> window_width;  // the window's size in points, out of full screen
  std::optional<int> window_height;
  std::optional<bool> fullscreen;
  std::optional<ScaleMode> scaling;
  std::optional<RendererChoice> renderer;
  std::optional<int> volume;  // 0..100
  std::optional<bool> mute;
  std::optional<bool> pause_on_focus_loss;
  std::optional<bool> mute_on_focus_loss;
  bool operator==(const WindowSettings&) const = default;
};

// The smallest and largest window the file may ask for.
constexpr int SETTINGS_MIN_WIDTH = 640;
constexpr int SETTINGS_MIN_HEIGHT = 480;
constexpr int SETTINGS_MAX_SIDE = 16384;

// A line that was not understood: its number (from 1) and why.
struct SettingsProblem {
  int line = 0;
  std::string reason;
};

// Reads the settings from the text; every line that is broken or unknown is left out and listed.
WindowSettings parse_window_settings(std::string_view text, std::vector<SettingsProblem>& problems);
// The file's text: a comment that says what it is, then every setting, those without a value
// at the program's default (the window's size only when it has one).
std::string format_window_settings(const WindowSettings& settings);
// The file's text rewritten from `old_text` (the file as it is): every line it does not own
// (the player's comments, lines it cannot take) stays where it was, each setting's first line
// takes its value now, and the settings it did not have follow at the end. A new file, from
// nothing, is format_window_settings's.
std::string rewrite_window_settings(std::string_view old_text, const WindowSettings& settings);
// `text` in double quotes, a quote or backslash escaped and every byte that is not printable
// ASCII written \xHH, so that what a file holds cannot act on the terminal it is named on.
std::string quoted(std::string_view text);
// The window options as the settings give them (the command line comes on top of these).
void apply_window_settings(const WindowSettings& settings, WindowOptions& options);

}  // namespace pc
