#include "hosts/window_settings.h"

#include <charconv>
#include <utility>

namespace pc {

namespace {

constexpr std::pair<const char*, ScaleMode> SCALINGS[] = {
    {"sharp", ScaleMode::sharp},
    {"integer", ScaleMode::integer},
    {"square", ScaleMode::square},
    {"nearest", ScaleMode::nearest},
};
constexpr std::pair<const char*, RendererChoice> RENDERERS[] = {
    {"auto", RendererChoice::automatic},
    {"gpu", RendererChoice::gpu},
    {"software", RendererChoice::software},
};

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

template <typename T, std::size_t N>
bool parse_name(std::string_view value, const std::pair<const char*, T> (&names)[N], std::optional<T>& out) {
  for (const auto& [name, choice] : names)
    if (value == name) {
      out = choice;
      return true;
    }
  return false;
}

template <typename T, std::size_t N>
const char* name_of(T choice, const std::pair<const char*, T> (&names)[N]) {
  for (const auto& [name, c] : names)
    if (c == choice) return name;
  return names[0].first;
}

bool parse_bool(std::string_view value, std::optional<bool>& out) {
  if (value != "true" && value != "false") return false;
  out = value == "true";
  return true;
}

bool parse_int(std::string_view value, int lo, int hi, std::optional<int>& out) {
  int n = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n < lo || n > hi) return false;
  out = n;
  return true;
}

// Takes one "key = value"; an empty string, or what is wrong with it.
std::string parse_setting(std::string_view key, std::string_view value, WindowSettings& s) {
  const auto expect = [&](bool ok, const char* wanted) {
    return ok ? std::string() : std::string(key) + " takes " + wanted;
  };
  if (key == "window_width")
    return expect(parse_int(value, SETTINGS_MIN_WIDTH, SETTINGS_MAX_SIDE, s.window_width), "a width from 640 to 16384");
  if (key == "window_height")
    return expect(parse_int(value, SETTINGS_MIN_HEIGHT, SETTINGS_MAX_SIDE, s.window_height),
                  "a height from 480 to 16384");
  if (key == "fullscreen") return expect(parse_bool(value, s.fullscreen), "true or false");
  if (key == "scaling") return expect(parse_name(value, SCALINGS, s.scaling), "sharp, integer, square or nearest");
  if (key == "renderer") return expect(parse_name(value, RENDERERS, s.renderer), "auto, gpu or software");
  if (key == "volume") return expect(parse_int(value, 0, 100, s.volume), "a number from 0 to 100");
  if (key == "mute") return expect(parse_bool(value, s.mute), "true or false");
  if (key == "pause_on_focus_loss") return expect(parse_bool(value, s.pause_on_focus_loss), "true or false");
  if (key == "mute_on_focus_loss") return expect(parse_bool(value, s.mute_on_focus_loss), "true or false");
  return "unknown setting " + std::string(key);
}

}  // namespace

WindowSettings parse_window_settings(std::string_view text, std::vector<SettingsProblem>& problems) {
  WindowSettings settings;
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    const std::string reason = eq == std::string_view::npos
                                   ? std::string("not \"key = value\"")
                                   : parse_setting(trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1)), settings);
    if (!reason.empty()) problems.push_back({number, reason});
  }
  return settings;
}

std::string format_window_settings(const WindowSettings& s) {
  const WindowOptions defaults;
  std::string text =
      "# Zelmot's window remembers its settings here and writes this file when one of them changes\n"
      "# (the window's size, full screen, mute); it reads it as it starts. An option on the command\n"
      "# line wins for its run. One \"key = value\" a line.\n";
  const auto line = [&](const char* key, const std::string& value) { text += std::string(key) + " = " + value + "\n"; };
  const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
  if (s.window_width && s.window_height) {
    text += "# the window's size out of full screen, in points\n";
    line("window_width", std::to_string(*s.window_width));
    line("window_height", std::to_string(*s.window_height));
  }
  line("fullscreen", flag(s.fullscreen.value_or(defaults.fullscreen)));
  text += "# sharp, integer, square or nearest (--scale)\n";
  line("scaling", name_of(s.scaling.value_or(defaults.scale), SCALINGS));
  text += "# auto, gpu or software (--renderer)\n";
  line("renderer", name_of(s.renderer.value_or(defaults.renderer), RENDERERS));
  text += "# 0 to 100 (--volume)\n";
  line("volume", std::to_string(s.volume.value_or(defaults.audio.volume_percent)));
  text += "# Ctrl+F8, --mute\n";
  line("mute", flag(s.mute.value_or(defaults.audio.muted)));
  text += "# --pause-unfocused, --mute-unfocused\n";
  line("pause_on_focus_loss", flag(s.pause_on_focus_loss.value_or(defaults.pause_unfocused)));
  line("mute_on_focus_loss", flag(s.mute_on_focus_loss.value_or(defaults.mute_unfocused)));
  return text;
}

void apply_window_settings(const WindowSettings& s, WindowOptions& options) {
  if (s.window_width && s.window_height) {
    options.window_width = *s.window_width;
    options.window_height = *s.window_height;
  }
  if (s.fullscreen) options.fullscreen = *s.fullscreen;
  if (s.scaling) options.scale = *s.scaling;
  if (s.renderer) options.renderer = *s.renderer;
  if (s.volume) options.audio.volume_percent = *s.volume;
  if (s.mute) options.audio.muted = *s.mute;
  if (s.pause_on_focus_loss) options.pause_unfocused = *s.pause_on_focus_loss;
  if (s.mute_on_focus_loss) options.mute_unfocused = *s.mute_on_focus_loss;
}

}  // namespace pc
