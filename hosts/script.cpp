#include "hosts/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

namespace pc {

namespace {

struct NamedKey {
  const char* name;
  Scan scan;
};

// clang-format off
constexpr NamedKey NAMED_KEYS[] = {
    {"Esc", Scan::esc}, {"Enter", Scan::enter}, {"Space", Scan::space}, {"Tab", Scan::tab},
    {"Backspace", Scan::backspace}, {"Left", Scan::left}, {"Right", Scan::right}, {"Up", Scan::up},
    {"Down", Scan::down}, {"Home", Scan::home}, {"End", Scan::end}, {"PgUp", Scan::page_up},
    {"PgDn", Scan::page_down}, {"Insert", Scan::insert}, {"Delete", Scan::del},
    {"F1", Scan::f1}, {"F2", Scan::f2}, {"F3", Scan::f3}, {"F4", Scan::f4}, {"F5", Scan::f5},
    {"F6", Scan::f6}, {"F7", Scan::f7}, {"F8", Scan::f8}, {"F9", Scan::f9}, {"F10", Scan::f10},
    {"F11", Scan::f11}, {"F12", Scan::f12},
    {"KP0", Scan::kp0}, {"KP1", Scan::kp1}, {"KP2", Scan::kp2}, {"KP3", Scan::kp3},
    {"KP4", Scan::kp4}, {"KP5", Scan::kp5}, {"KP6", Scan::kp6}, {"KP7", Scan::kp7},
    {"KP8", Scan::kp8}, {"KP9", Scan::kp9}, {"KP+", Scan::kp_plus}, {"KP-", Scan::kp_minus},
    {"KP*", Scan::kp_multiply}, {"KP/", Scan::kp_divide}, {"KP.", Scan::kp_period},
    {"KPEnter", Scan::grey_enter}, {"Shift", Scan::left_shift}, {"Ctrl", Scan::left_ctrl},
    {"Alt", Scan::left_alt}, {"NumLock", Scan::num_lock}, {"CapsLock", Scan::caps_lock},
};
// clang-format on

// The US layout's printable characters: the key, and whether Shift is needed.
constexpr const char* PLAIN_ROWS = "`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./ ";
constexpr const char* SHIFTED_ROWS = "~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:\"ZXCVBNM<>? ";
// clang-format off
constexpr Scan ROW_SCANS[] = {
    Scan::grave, Scan::digit1, Scan::digit2, Scan::digit3, Scan::digit4, Scan::digit5, Scan::digit6,
    Scan::digit7, Scan::digit8, Scan::digit9, Scan::digit0, Scan::minus, Scan::equals,
    Scan::q, Scan::w, Scan::e, Scan::r, Scan::t, Scan::y, Scan::u, Scan::i, Scan::o, Scan::p,
    Scan::left_bracket, Scan::right_bracket, Scan::backslash,
    Scan::a, Scan::s, Scan::d, Scan::f, Scan::g, Scan::h, Scan::j, Scan::k, Scan::l, Scan::semicolon,
    Scan::apostrophe, Scan::z, Scan::x, Scan::c, Scan::v, Scan::b, Scan::n, Scan::m, Scan::comma,
    Scan::period, Scan::slash, Scan::space};
// clang-format on

HostEvent key_event(HostEventType type, Scan scan, char layout_char = 0) {
  HostEvent e;
  e.type = type;
  e.scan = scan;
  e.layout_char = layout_char;
  return e;
}

// The key that types `c` on the US layout: its scan code, its unshifted character, and Shift.
bool character_key(char c, Scan& scan, char& plain, bool& shift) {
  for (size_t i = 0; PLAIN_ROWS[i] != 0; ++i) {
    if (PLAIN_ROWS[i] == c || SHIFTED_ROWS[i] == c) {
      scan = ROW_SCANS[i];
      plain = PLAIN_ROWS[i];
      shift = PLAIN_ROWS[i] != c;
      return true;
    }
  }
  return false;
}

void append_press(std::vector<HostEvent>& out, const std::vector<Scan>& modifiers, Scan scan, char plain) {
  for (Scan m : modifiers) out.push_back(key_event(HostEventType::key_down, m));
  out.push_back(key_event(HostEventType::key_down, scan, plain));
  out.push_back(key_event(HostEventType::key_up, scan, plain));
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) out.push_back(key_event(HostEventType::key_up, *it));
}

bool parse_int(const std::string& s, int64_t& value) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, value);
  return ec == std::errc() && ptr == end;
}

struct KeyModifier {
  std::string_view prefix;
  Scan scan;
};
constexpr KeyModifier KEY_MODIFIERS[] = {
    {"Shift+", Scan::left_shift}, {"Ctrl+", Scan::left_ctrl}, {"Alt+", Scan::left_alt}};

// A key with its modifiers: the modifier scans, the key's scan and unshifted character. The
// prefixes are stepped over, not cut off, so that a long run of them reads in linear time.
bool parse_key_name(std::string_view name, std::vector<Scan>& modifiers, Scan& scan, char& plain) {
  modifiers.clear();
  for (bool found = true; found;) {
    found = false;
    for (const KeyModifier& m : KEY_MODIFIERS) {
      if (name.starts_with(m.prefix) && name.size() > m.prefix.size()) {
        modifiers.push_back(m.scan);
        name.remove_prefix(m.prefix.size());
        found = true;
        break;
      }
    }
  }
  plain = 0;
  for (const NamedKey& k : NAMED_KEYS) {
    if (name == k.name) {
      scan = k.scan;
      return true;
    }
  }
  if (name.size() != 1) return false;
  bool shift = false;
  char c = name[0];
  // With Alt or Ctrl a capital names the letter key itself (Alt+Q is the Q key held with Alt).
  if (!modifiers.empty() && std::isupper(static_cast<unsigned char>(c))) c = static_cast<char>(std::tolower(c));
  if (!character_key(c, scan, plain, shift)) return false;
  if (shift) modifiers.insert(modifiers.begin(), Scan::left_shift);
  return true;
}

bool parse_hex_byte(const std::string& s, uint8_t& value) {
  unsigned v = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, v, 16);
  if (ec != std::errc() || ptr != end || s.size() > 2 || v > 0xFF) return false;
  value = static_cast<uint8_t>(v);
  return true;
}

// A scan code as a host can give it: any plain code, and with 80h added only the grey keys of
// the enhanced keyboard (grey Enter, right Ctrl, grey /, right Alt, the cursor block), which is
// all the window ever records. Edited or shared recordings may say anything.
bool is_known_scan(uint8_t scan) {
  if ((scan & 0x80) == 0) return true;
  const uint8_t code = scan & 0x7F;
  return code == 0x1C || code == 0x1D || code == 0x35 || code == 0x38 || (code >= 0x47 && code <= 0x53);
}

}  // namespace

std::vector<HostEvent> key_press_events(const std::string& name) {
  std::vector<HostEvent> out;
  std::vector<Scan> modifiers;
  Scan scan = Scan::none;
  char plain = 0;
  if (parse_key_name(name, modifiers, scan, plain)) append_press(out, modifiers, scan, plain);
  return out;
}

bool read_script_file(const std::string& path, std::string& text, std::string& error) {
  text.clear();
#ifdef _WIN32
  const int fd = ::open(path.c_str(), O_RDONLY | O_BINARY);
#else
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
  if (fd < 0) {
    error = std::strerror(errno);
#ifdef _WIN32
    // Windows refuses to open a folder at all, and says only that access is denied.
    struct stat folder {};
    if (::stat(path.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode)) error = "it is a directory";
#endif
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  if (!ok) error = std::strerror(errno);
  if (ok && S_ISDIR(info.st_mode)) {
    error = "it is a directory";
    ok = false;
  }
  // A pipe may never end: read no more than one byte past the limit.
  char buffer[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      ok = false;
    } else if (n == 0) {
      break;
    } else if (text.size() + static_cast<std::size_t>(n) > MAX_SCRIPT_BYTES) {
      error = "it is larger than " + std::to_string(MAX_SCRIPT_BYTES >> 20) + " MiB";
      ok = false;
    } else {
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (!ok) text.clear();
  return ok;
}

bool drop_cut_last_line(std::string& text) {
  if (text.empty() || text.back() == '\n' || !text.starts_with(RECORDING_FIRST_LINE)) return false;
  text.erase(text.rfind('\n') + 1);
  return true;
}

namespace {

// What the parser keeps from line to line.
struct ScriptReader {
  std::vector<ScriptAction>& actions;
  ScriptSettings& settings;
  PitTime at = 0;               // the script's time at the line (settings.start at first)
  std::size_t event_count = 0;  // input events so far
  std::string message;          // why the line was refused
};

// One line: its verb, the text after it and that text's words.
struct ScriptLine {
  std::string verb;
  std::string rest;
  std::vector<std::string> args;
};

// What a line makes: an action at the script's time (its events or its shot), nothing more
// (a time or a setting), or a refusal with the reader's message.
enum class LineResult { action, no_action, refused };

LineResult refuse(ScriptReader& r, std::string message) {
  r.message = std::move(message);
  return LineResult::refused;
}

std::string other_rules_message(const std::string& version) {
  return "this recording was made by zelmot " + version +
         ", whose game rules differ from this version's: it would not play the same here";
}

std::string too_many_events() { return "more than " + std::to_string(MAX_SCRIPT_EVENTS) + " input events and shots"; }

// The script's time goes at most MAX_SCRIPT_DURATION past its start: the runner lives through
// every moment of it, so a script within the other limits ends within minutes, not years.
bool within_duration(const ScriptReader& r, PitTime at) { return at - r.settings.start <= MAX_SCRIPT_DURATION; }

std::string too_long(const char* verb) { return std::string(verb) + " makes the script too long: more than a day"; }

LineResult wait_line(ScriptReader& r, const ScriptLine& line, ScriptAction&) {
  int64_t ms = 0;
  if (line.args.size() != 1 || !parse_int(line.args[0], ms) || ms < 0)
    return refuse(r, "wait takes a number of milliseconds");
  if (static_cast<uint64_t>(ms) > MAX_SCRIPT_DURATION / PIT_HZ * 1000 ||
      !within_duration(r, r.at + pit_from_ms(static_cast<uint64_t>(ms))))
    return refuse(r, too_long("wait"));
  r.at += pit_from_ms(static_cast<uint64_t>(ms));
  return LineResult::no_action;
}

// key, keydown and keyup.
LineResult key_line(ScriptReader& r, const ScriptLine& line, ScriptAction& action) {
  std::vector<Scan> modifiers;
  Scan scan = Scan::none;
  char plain = 0;
  if (line.args.size() != 1 || !parse_key_name(line.args[0], modifiers, scan, plain))
    return refuse(r, "unknown key '" + line.rest + "'");
  if (line.verb == "key") {
    append_press(action.events, modifiers, scan, plain);
    return LineResult::action;
  }
  const bool down = line.verb == "keydown";
  const HostEventType type = down ? HostEventType::key_down : HostEventType::key_up;
  if (down)
    for (Scan m : modifiers) action.events.push_back(key_event(type, m));
  action.events.push_back(key_event(type, scan, plain));
  if (!down)
    for (Scan m : modifiers) action.events.push_back(key_event(type, m));
  return LineResult::action;
}

LineResult type_line(ScriptReader& r, const ScriptLine& line, ScriptAction& action) {
  for (char c : line.rest) {
    Scan scan = Scan::none;
    char plain = 0;
    bool shift = false;
    if (!character_key(c, scan, plain, shift)) return refuse(r, std::string("cannot type '") + c + "'");
    if (r.event_count + action.events.size() > MAX_SCRIPT_EVENTS) return refuse(r, too_many_events());
    append_press(action.events, shift ? std::vector<Scan>{Scan::left_shift} : std::vector<Scan>{}, scan, plain);
  }
  return LineResult::action;
}

// seed, epoch, start and "mouse none": before the first action only.
LineResult setting_line(ScriptReader& r, const ScriptLine& line, ScriptAction&) {
  const std::string& verb = line.verb;
  if (!r.actions.empty() || r.at != r.settings.start) return refuse(r, verb + " goes before the first action");
  int64_t value = 0;
  if (verb == "mouse") {
    r.settings.no_mouse = true;
  } else if (line.args.size() != 1 || !parse_int(line.args[0], value) || value < 0 ||
             (verb == "seed" && value > static_cast<int64_t>(UINT32_MAX))) {
    return refuse(r, verb == "seed"    ? "seed takes a number from 0 to 4294967295"
                     : verb == "epoch" ? "epoch takes seconds since 1970"
                                       : "start takes a time in clocks");
  } else if (verb == "start" && static_cast<PitTime>(value) > MAX_SCRIPT_START) {
    return refuse(r, "start takes a time in clocks up to " + std::to_string(MAX_SCRIPT_START));
  } else if (verb == "start") {
    r.settings.start = static_cast<PitTime>(value);
    r.at = r.settings.start;
  } else if (verb == "seed") {
    r.settings.seed = static_cast<uint32_t>(value);
  } else {
    r.settings.epoch_seconds = value;
  }
  return LineResult::no_action;
}

// "recorded-by zelmot VERSION rules N": the version that made a recording and the rules of the
// game it was played by. A recording of other rules would not play the same here: refused.
LineResult recorded_by_line(ScriptReader& r, const ScriptLine& line, ScriptAction&) {
  const std::vector<std::string>& args = line.args;
  int64_t rules = 0;
  if (args.size() != 4 || args[0] != "zelmot" || args[2] != "rules" || !parse_int(args[3], rules))
    return refuse(r, "recorded-by takes 'zelmot VERSION rules N'");
  if (!r.actions.empty() || r.at != r.settings.start) return refuse(r, "recorded-by goes before the first action");
  r.settings.recorded_by = args[1];
  if (rules != RECORDING_RULES) return refuse(r, other_rules_message(args[1]));
  return LineResult::no_action;
}

LineResult mouse_line(ScriptReader& r, const ScriptLine& line, ScriptAction& action) {
  const std::vector<std::string>& args = line.args;
  if (args.size() == 1 && args[0] == "none") return setting_line(r, line, action);
  int64_t dx = 0;
  int64_t dy = 0;
  HostEvent e;
  if (args.size() == 3 && args[0] == "move" && parse_int(args[1], dx) && parse_int(args[2], dy) && dx >= INT16_MIN &&
      dx <= INT16_MAX && dy >= INT16_MIN && dy <= INT16_MAX) {
    e.type = HostEventType::mouse_motion;
    e.dx = static_cast<int16_t>(dx);
    e.dy = static_cast<int16_t>(dy);
  } else if (args.size() == 2 && (args[0] == "press" || args[0] == "release") &&
             (args[1] == "left" || args[1] == "right")) {
    e.type = args[0] == "press" ? HostEventType::mouse_down : HostEventType::mouse_up;
    e.button = args[1] == "left" ? 0 : 1;
  } else {
    return refuse(r, "mouse takes 'move DX DY', 'press left|right' or 'release left|right'");
  }
  action.events.push_back(e);
  return LineResult::action;
}

LineResult at_line(ScriptReader& r, const ScriptLine& line, ScriptAction&) {
  int64_t clocks = 0;
  if (line.args.size() != 1 || !parse_int(line.args[0], clocks) || clocks < 0 || static_cast<PitTime>(clocks) < r.at)
    return refuse(r, "at takes a time in clocks that is not before the one already reached");
  if (!within_duration(r, static_cast<PitTime>(clocks))) return refuse(r, too_long("at"));
  r.at = static_cast<PitTime>(clocks);
  return LineResult::no_action;
}

LineResult raw_line(ScriptReader& r, const ScriptLine& line, ScriptAction& action) {
  const std::vector<std::string>& args = line.args;
  uint8_t scan = 0;
  uint8_t ch = 0;
  uint8_t typed = 0;
  if ((args.size() != 3 && args.size() != 4) || (args[0] != "keydown" && args[0] != "keyup") ||
      !parse_hex_byte(args[1], scan) || scan == 0 || !parse_hex_byte(args[2], ch) ||
      (args.size() == 4 && !parse_hex_byte(args[3], typed)))
    return refuse(r,
                  "raw takes 'keydown|keyup SCAN CHAR [TYPED]' in hex (scan 01-FF, 80 set for a grey key; "
                  "characters 00-FF)");
  if (!is_known_scan(scan))
    return refuse(r, "raw scan " + args[1] + " is no key: 80 is added only to the grey keys' 1C, 1D, 35, 38 and 47-53");
  HostEvent e = key_event(args[0] == "keydown" ? HostEventType::key_down : HostEventType::key_up,
                          static_cast<Scan>(scan), static_cast<char>(ch));
  e.typed_char = typed;
  action.events.push_back(e);
  return LineResult::action;
}

LineResult shot_line(ScriptReader& r, const ScriptLine& line, ScriptAction& action) {
  if (line.args.size() != 1) return refuse(r, "shot takes one name");
  for (char c : line.args[0])
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
      return refuse(r, "shot names use letters, digits, '-', '_' and '.'");
  action.shot = line.args[0];
  return LineResult::action;
}

using LineHandler = LineResult (*)(ScriptReader&, const ScriptLine&, ScriptAction&);

constexpr struct {
  const char* verb;
  LineHandler handler;
} VERBS[] = {
    {"wait", wait_line},
    {"key", key_line},
    {"keydown", key_line},
    {"keyup", key_line},
    {"type", type_line},
    {"mouse", mouse_line},
    {"at", at_line},
    {"raw", raw_line},
    {"seed", setting_line},
    {"epoch", setting_line},
    {"start", setting_line},
    {"shot", shot_line},
    {"recorded-by", recorded_by_line},
};

LineHandler handler_of(const std::string& verb) {
  for (const auto& v : VERBS)
    if (verb == v.verb) return v.handler;
  return nullptr;
}

// No verb takes more words than this; a line with more is refused by its verb all the same, so
// the words past it are not kept (a long line of words would otherwise cost a string each).
constexpr std::size_t MAX_LINE_WORDS = 5;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The line without its leading blanks split into verb and words; false for a blank line or a
// comment.
bool split_line(std::string_view text, ScriptLine& line) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos || text[first] == '#') return false;
  text.remove_prefix(first);
  const size_t space = text.find(' ');
  line.verb.assign(text.substr(0, space));
  line.rest.assign(space == std::string_view::npos ? std::string_view() : text.substr(space + 1));
  line.args.clear();
  const std::string_view rest = line.rest;
  for (std::size_t at = 0; line.args.size() < MAX_LINE_WORDS;) {
    while (at < rest.size() && is_blank(rest[at])) ++at;
    if (at == rest.size()) break;
    const std::size_t end =
        std::find_if(rest.begin() + static_cast<std::ptrdiff_t>(at), rest.end(), is_blank) - rest.begin();
    line.args.emplace_back(rest.substr(at, end - at));
    at = end;
  }
  return true;
}

std::string line_too_long() {
  return "the line is longer than " + std::to_string(MAX_SCRIPT_LINE_BYTES >> 20) + " MiB";
}

}  // namespace

bool parse_script(const std::string& text, std::vector<ScriptAction>& actions, ScriptError& error,
                  ScriptSettings* settings) {
  ScriptSettings ignored;
  ScriptReader reader{actions, settings != nullptr ? *settings : ignored, 0, 0, {}};
  int line_number = 0;
  ScriptLine line;
  // Line by line through the text itself: a copy of a large script would double its memory.
  for (std::size_t line_start = 0; line_start < text.size();) {
    const std::size_t line_end = std::min(text.find('\n', line_start), text.size());
    const std::string_view raw(text.data() + line_start, line_end - line_start);
    line_start = line_end + 1;
    ++line_number;
    if (raw.size() > MAX_SCRIPT_LINE_BYTES) {
      error = ScriptError{line_number, line_too_long()};
      return false;
    }
    if (!split_line(raw, line)) continue;
    const LineHandler handler = handler_of(line.verb);
    ScriptAction action;
    action.at = reader.at;
    action.line = line_number;
    const LineResult result =
        handler != nullptr ? handler(reader, line, action) : refuse(reader, "unknown action '" + line.verb + "'");
    if (result == LineResult::refused) {
      error = ScriptError{line_number, reader.message};
      return false;
    }
    if (result == LineResult::no_action) continue;
    // A shot counts as an event: a file of nothing but shots is held as one action a line.
    reader.event_count += action.shot.empty() ? action.events.size() : 1;
    if (reader.event_count > MAX_SCRIPT_EVENTS) {
      error = ScriptError{line_number, too_many_events()};
      return false;
    }
    actions.push_back(std::move(action));
  }
  // Recordings made before they named their version were played by the first rules.
  if (text.starts_with(RECORDING_FIRST_LINE) && reader.settings.recorded_by.empty() &&
      RECORDING_RULES != FIRST_RECORDING_RULES) {
    error = ScriptError{1, other_rules_message(FIRST_RECORDING_VERSION)};
    return false;
  }
  // Waits at the end still count: the script ends when its time is up, not at its last input.
  if (actions.empty() || actions.back().at < reader.at) {
    ScriptAction end;
    end.at = reader.at;
    end.line = line_number;
    actions.push_back(std::move(end));
  }
  return true;
}

}  // namespace pc
