/*
 * Turns the text of the settings file into optional values and back, and lays those values over
 * the window's options. Parsing cuts the text into lines and hands each key and value to one
 * checker, which fills a field or returns a complaint that is listed with its line number. Writing
 * builds a complete fresh text first; when there is an old text, its lines are walked and the
 * fresh lines take the places of the old ones by key. A new setting has to be added to the
 * checker, the owned keys and the fresh text alike.
 */
#include "hosts/window_settings.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

namespace pc {

namespace {

// These tables serve both reading and writing, so a name written can be read back. The first entry
// is also name_of's fallback. The messages in parse_setting and the comments in
// format_window_settings repeat the names by hand.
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

// A carriage return counts as blank, so a file with CRLF line ends reads the same: "volume = 80\r"
// loses its \r. A newline is not stripped.
std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Names match exactly, case included. On a mismatch `out` stays untouched, as in the other parsers
// here, so a bad repeat of a key leaves the value of the earlier good line.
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
  // from_chars takes no leading blank or plus sign and reports an overflow through ec; the check
  // on `end` refuses trailing text. For volume, "80" is taken, "80%" stops short of the end and
  // "101" is above `hi`.
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n < lo || n > hi) return false;
  out = n;
  return true;
}

// The keys the file's writer owns, in the order it writes them.
constexpr std::string_view OWNED_KEYS[] = {"window_width",      "window_height", "fullscreen", "scaling",
                                           "renderer",          "volume",        "mute",       "pause_on_focus_loss",
                                           "mute_on_focus_loss"};

bool owned(std::string_view key) {
  return std::find(std::begin(OWNED_KEYS), std::end(OWNED_KEYS), key) != std::end(OWNED_KEYS);
}

// The key of a "key = value" line, or nothing for a comment, a blank or a line without '='.
std::optional<std::string_view> key_of(std::string_view line) {
  // A line may come with its newline still on it; the key is clean all the same, as the newline
  // falls after the '='.
  line = trimmed(line);
  const auto eq = line.find('=');
  if (line.empty() || line[0] == '#' || eq == std::string_view::npos) return std::nullopt;
  return trimmed(line.substr(0, eq));
}

// Takes one "key = value"; an empty string, or what is wrong with it.
std::string parse_setting(std::string_view key, std::string_view value, WindowSettings& s) {
  // The parser has already run and stored its value when expect is called; expect only turns the
  // result into an empty string or a message. The ranges in the messages are plain text and have
  // to follow the constants.
  const auto expect = [&](bool ok, const char* wanted) {
    return ok ? std::string() : std::string(key) + " takes " + wanted + ", not " + quoted(value);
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
  if (key.empty()) return "a setting without a name";
  return "unknown setting " + quoted(key);
}

}  // namespace

std::string quoted(std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    // Without the cast a byte above 0x7f could be negative where char is signed, and the shift
    // below would index outside HEX. An escape character comes out as \x1b.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte > 0x7e) {
      out += "\\x";
      out += HEX[byte >> 4];
      out += HEX[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

WindowSettings parse_window_settings(std::string_view text, std::vector<SettingsProblem>& problems) {
  WindowSettings settings;
  int number = 0;
  int size_line = 0;  // the line of the window's width or height last taken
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
    if (reason.empty() &&
        (trimmed(line.substr(0, eq)) == "window_width" || trimmed(line.substr(0, eq)) == "window_height"))
      size_line = number;
  }
  // The window's size is its two lines together; one alone would be dropped unseen.
  if (settings.window_width.has_value() != settings.window_height.has_value()) {
    problems.push_back({size_line, std::string(settings.window_width ? "window_width without window_height"
                                                                     : "window_height without window_width") +
                                       "; the window's size is the default"});
    settings.window_width.reset();
    settings.window_height.reset();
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

std::string rewrite_window_settings(std::string_view old_text, const WindowSettings& settings) {
  if (trimmed(old_text).empty()) return format_window_settings(settings);
  // The fresh file's line for each key it writes, with the comment lines before it.
  struct Written {
    std::string_view key;
    std::string comments;
    std::string line;
    bool placed = false;
  };
  const std::string fresh = format_window_settings(settings);
  std::vector<Written> written;
  std::string comments;
  for (std::string_view rest = fresh; !rest.empty();) {
    const auto end = rest.find('\n');
    // The fresh text ends each line with a newline, so `end` is always found here; otherwise end +
    // 1 would wrap to 0 and the loop would never advance.
    const std::string_view line = rest.substr(0, end + 1);
    rest.remove_prefix(line.size());
    if (const auto key = key_of(line)) {
      // Every key in the fresh text must be in OWNED_KEYS, or find returns the end of the array
      // and this reads past it.
      written.push_back({*std::find(std::begin(OWNED_KEYS), std::end(OWNED_KEYS), *key), comments, std::string(line)});
      comments.clear();
    } else if (!written.empty()) {  // the file's own heading is written only into a new file
      comments += line;
    }
  }
  // Every line of the old file stays where it was, but for the keys written: the first line of
  // each takes the new value, a repeat of it goes.
  std::string text;
  for (std::string_view rest = old_text; !rest.empty();) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
    rest.remove_prefix(line.size());
    const auto key = key_of(line);
    const auto own = key && owned(*key)
                         ? std::find_if(written.begin(), written.end(), [&](const Written& w) { return w.key == *key; })
                         : written.end();
    // This also keeps an owned key that the fresh text lacks: with no size remembered, an old
    // window_width line stays as it is.
    if (own == written.end()) {
      text += line;
      // The old file's last line may lack its newline, and whatever is added next would run into
      // it.
      if (line.back() != '\n') text += '\n';
    } else if (!own->placed) {
      // Reading takes the last good line of a repeated key, while writing uses the first line's
      // place: volume = 30 and later volume = 60 load as 60 and, if unchanged, are saved as the
      // single line volume = 60 where the 30 stood.
      text += own->line;
      own->placed = true;
    }
  }
  // Keys the old text did not have bring their comment lines along, in the fresh text's order.
  for (const Written& w : written)
    if (!w.placed) text += w.comments + w.line;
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
