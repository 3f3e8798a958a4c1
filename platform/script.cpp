/*
 * Turns the text of an input script into timed host events. parse_script reads it line by line and
 * carries one running time: waits and absolute times move it, and each input or shot line becomes
 * a ScriptAction stamped with the time reached. Key names pass through parse_key_name to scan
 * codes and modifiers, and append_press spells out the downs and ups, for scripts and for
 * key_press_events alike. Setting lines must come ahead of the first action. read_script_file only
 * fetches the text, within the size limit, and does not parse it.
 */
#include "platform/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

namespace pc {

namespace {

// Names match exactly, capitals included: "PgUp" is known, "pgup" is not. A key found here carries
// no layout character.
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
// PLAIN_ROWS, SHIFTED_ROWS and ROW_SCANS share one index, 48 entries each, so a change to one must
// be made at the same place in the others.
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
    // '!' is found at index 1, which gives digit1, plain '1' and Shift. Space stands in both rows
    // and so needs no Shift.
    if (PLAIN_ROWS[i] == c || SHIFTED_ROWS[i] == c) {
      scan = ROW_SCANS[i];
      plain = PLAIN_ROWS[i];
      shift = PLAIN_ROWS[i] != c;
      return true;
    }
  }
  return false;
}

// Modifiers go down in the order given and come up in reverse around the key: Ctrl+Alt+Q ends with
// Q up, Alt up, Ctrl up.
void append_press(std::vector<HostEvent>& out, const std::vector<Scan>& modifiers, Scan scan, char plain) {
  for (Scan m : modifiers) out.push_back(key_event(HostEventType::key_down, m));
  out.push_back(key_event(HostEventType::key_down, scan, plain));
  out.push_back(key_event(HostEventType::key_up, scan, plain));
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) out.push_back(key_event(HostEventType::key_up, *it));
}

// The whole string must be one decimal number that fits. "12x", "+5", an empty string and an
// overflow all fail; a leading minus is accepted.
bool parse_int(const std::string& s, int64_t& value) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// A key with its modifiers: the modifier scans, the key's scan and unshifted character.
bool parse_key_name(std::string name, std::vector<Scan>& modifiers, Scan& scan, char& plain) {
  modifiers.clear();
  for (;;) {
    // The size tests strip a prefix only when something follows it. "Ctrl++" therefore becomes
    // Ctrl with the '+' key, while a bare "Ctrl+" stays whole and is refused below as an unknown
    // name.
    if (name.rfind("Shift+", 0) == 0 && name.size() > 6) {
      modifiers.push_back(Scan::left_shift);
      name.erase(0, 6);
    } else if (name.rfind("Ctrl+", 0) == 0 && name.size() > 5) {
      modifiers.push_back(Scan::left_ctrl);
      name.erase(0, 5);
    } else if (name.rfind("Alt+", 0) == 0 && name.size() > 4) {
      modifiers.push_back(Scan::left_alt);
      name.erase(0, 4);
    } else break;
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
  // Shift goes in front, so it is pressed first and released last: "Alt+!" becomes Shift, Alt,
  // then the 1 key.
  if (shift) modifiers.insert(modifiers.begin(), Scan::left_shift);
  return true;
}

// Takes one or two hex digits with no "0x" prefix; value is left alone on failure.
bool parse_hex_byte(const std::string& s, uint8_t& value) {
  unsigned v = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, v, 16);
  if (ec != std::errc() || ptr != end || s.size() > 2 || v > 0xFF) return false;
  value = static_cast<uint8_t>(v);
  return true;
}

}  // namespace

// An unknown name gives an empty list, which is the only sign of failure.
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
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  if (!ok) error = std::strerror(errno);
  // A directory can be opened for reading and fails only at the read, so it is caught here with a
  // clearer message.
  if (ok && S_ISDIR(info.st_mode)) {
    error = "it is a directory";
    ok = false;
  }
  // A pipe may never end: read no more than one byte past the limit.
  char buffer[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal can interrupt a read before any data arrives; that is no error, and the read is
    // tried again.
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
  // After a failure the caller gets empty text, not the part read so far.
  if (!ok) text.clear();
  return ok;
}

constexpr PitTime MAX_SCRIPT_TIME = UINT64_MAX / 2;

// Actions are appended to the caller's list, which should start empty: setting lines are refused
// once it holds anything. On failure, error names the line, and the actions and settings of the
// lines before it remain.
bool parse_script(const std::string& text, std::vector<ScriptAction>& actions, ScriptError& error,
                  ScriptSettings* settings) {
  // Setting lines are checked and start still moves the time when the caller passes no settings,
  // so they need somewhere to go.
  ScriptSettings ignored;
  ScriptSettings& out_settings = settings != nullptr ? *settings : ignored;
  std::istringstream in(text);
  std::string raw;
  PitTime at = 0;
  std::size_t event_count = 0;
  int line_number = 0;
  const std::string too_many_events = "more than " + std::to_string(MAX_SCRIPT_EVENTS) + " input events";
  auto fail = [&](const std::string& message) {
    error = ScriptError{line_number, message};
    return false;
  };
  while (std::getline(in, raw)) {
    ++line_number;
    // Files with CR LF line ends keep the CR after getline; left in place, it would be refused by
    // "type" as a character it cannot type.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') continue;
    std::string line = raw.substr(first);
    // The verb ends at the first space, not at a tab, and rest keeps everything after that one
    // space. "type", followed by two spaces and an a, therefore types a space and an a.
    const size_t space = line.find(' ');
    const std::string verb = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    std::istringstream words(rest);
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);

    ScriptAction action;
    action.at = at;
    action.line = line_number;
    if (verb == "wait") {
      int64_t ms = 0;
      if (args.size() != 1 || !parse_int(args[0], ms) || ms < 0) return fail("wait takes a number of milliseconds");
      // The script's time stays in the lower half of the clock's range, which leaves the program
      // room for its own waits beyond the script's end: the clock never wraps.
      if (at > MAX_SCRIPT_TIME || static_cast<uint64_t>(ms) > (MAX_SCRIPT_TIME - at) / PIT_HZ)
        return fail("wait makes the script too long");
      // The test above treats the milliseconds as if they were seconds, so it is stricter than the
      // sum needs, and ms * PIT_HZ is known to fit in 64 bits.
      at += pit_from_ms(static_cast<uint64_t>(ms));
      continue;
    }
    if (verb == "key" || verb == "keydown" || verb == "keyup") {
      std::vector<Scan> modifiers;
      Scan scan = Scan::none;
      char plain = 0;
      if (args.size() != 1 || !parse_key_name(args[0], modifiers, scan, plain))
        return fail("unknown key '" + rest + "'");
      if (verb == "key") {
        append_press(action.events, modifiers, scan, plain);
      } else {
        const HostEventType type = verb == "keydown" ? HostEventType::key_down : HostEventType::key_up;
        // "keydown" presses the modifiers before the key and leaves them all held; "keyup" with
        // the same name releases the key first and then the modifiers.
        if (verb == "keydown")
          for (Scan m : modifiers) action.events.push_back(key_event(type, m));
        action.events.push_back(key_event(type, scan, plain));
        if (verb == "keyup")
          for (Scan m : modifiers) action.events.push_back(key_event(type, m));
      }
    } else if (verb == "type") {
      for (char c : rest) {
        Scan scan = Scan::none;
        char plain = 0;
        bool shift = false;
        if (!character_key(c, scan, plain, shift)) return fail(std::string("cannot type '") + c + "'");
        // Checked for each character, since one line can hold a great many and each adds two
        // events, or four with Shift. event_count covers only the finished lines, so this line's
        // own events are added in.
        if (event_count + action.events.size() > MAX_SCRIPT_EVENTS) return fail(too_many_events);
        append_press(action.events, shift ? std::vector<Scan>{Scan::left_shift} : std::vector<Scan>{}, scan, plain);
      }
    } else if (verb == "mouse" && !(args.size() == 1 && args[0] == "none")) {
      int64_t dx = 0;
      int64_t dy = 0;
      HostEvent e;
      // The limits are tested on the 64-bit values, because the casts below would silently change
      // a motion outside 16 bits.
      if (args.size() == 3 && args[0] == "move" && parse_int(args[1], dx) && parse_int(args[2], dy) &&
          dx >= INT16_MIN && dx <= INT16_MAX && dy >= INT16_MIN && dy <= INT16_MAX) {
        e.type = HostEventType::mouse_motion;
        e.dx = static_cast<int16_t>(dx);
        e.dy = static_cast<int16_t>(dy);
      } else if (args.size() == 2 && (args[0] == "press" || args[0] == "release") &&
                 (args[1] == "left" || args[1] == "right")) {
        e.type = args[0] == "press" ? HostEventType::mouse_down : HostEventType::mouse_up;
        e.button = args[1] == "left" ? 0 : 1;
      } else {
        return fail("mouse takes 'move DX DY', 'press left|right' or 'release left|right'");
      }
      action.events.push_back(e);
    } else if (verb == "at") {
      int64_t clocks = 0;
      // Time may stand still but not go back. The largest int64_t equals MAX_SCRIPT_TIME, so a
      // number that parses is already within the limit.
      if (args.size() != 1 || !parse_int(args[0], clocks) || clocks < 0 || static_cast<PitTime>(clocks) < at)
        return fail("at takes a time in clocks that is not before the one already reached");
      at = static_cast<PitTime>(clocks);
      continue;
    } else if (verb == "raw") {
      uint8_t scan = 0;
      uint8_t ch = 0;
      uint8_t typed = 0;
      // Scan 0 is refused, while a character of 0 is allowed. Without the fourth word, typed stays
      // 0.
      if ((args.size() != 3 && args.size() != 4) || (args[0] != "keydown" && args[0] != "keyup") ||
          !parse_hex_byte(args[1], scan) || scan == 0 || !parse_hex_byte(args[2], ch) ||
          (args.size() == 4 && !parse_hex_byte(args[3], typed)))
        return fail(
            "raw takes 'keydown|keyup SCAN CHAR [TYPED]' in hex (scan 01-FF, 80 set for a grey key; "
            "characters 00-FF)");
      HostEvent e = key_event(args[0] == "keydown" ? HostEventType::key_down : HostEventType::key_up,
                              static_cast<Scan>(scan), static_cast<char>(ch));
      e.typed_char = typed;
      action.events.push_back(e);
    } else if (verb == "seed" || verb == "epoch" || verb == "start" ||
               (verb == "mouse" && args.size() == 1 && args[0] == "none")) {
      // A wait moves the time away from start, so a setting after it is refused even though no
      // action exists yet. A "start" line moves both together, and more settings may follow it.
      if (!actions.empty() || at != out_settings.start) return fail(verb + " goes before the first action");
      int64_t value = 0;
      if (verb == "mouse") {
        out_settings.no_mouse = true;
      } else if (args.size() != 1 || !parse_int(args[0], value) || value < 0 ||
                 (verb == "seed" && value > int64_t{UINT32_MAX})) {
        return fail(verb == "seed"    ? "seed takes a number from 0 to 4294967295"
                    : verb == "epoch" ? "epoch takes seconds since 1970"
                                      : "start takes a time in clocks");
      } else if (verb == "start") {
        out_settings.start = static_cast<PitTime>(value);
        at = out_settings.start;
      } else if (verb == "seed") {
        out_settings.seed = static_cast<uint32_t>(value);
      } else {
        out_settings.epoch_seconds = value;
      }
      continue;
    } else if (verb == "shot") {
      if (args.size() != 1) return fail("shot takes one name");
      for (char c : args[0])
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
          return fail("shot names use letters, digits, '-', '_' and '.'");
      // A shot adds no events; it takes its place among the inputs by its time and its order in
      // the list.
      action.shot = args[0];
    } else {
      return fail("unknown action '" + verb + "'");
    }
    event_count += action.events.size();
    // The total is tested again after each line, which covers keys and mouse actions as well as
    // the last character of a "type" line.
    if (event_count > MAX_SCRIPT_EVENTS) return fail(too_many_events);
    actions.push_back(std::move(action));
  }
  // Waits at the end still count: the script ends when its time is up, not at its last input.
  if (actions.empty() || actions.back().at < at) {
    ScriptAction end;
    end.at = at;
    end.line = line_number;
    actions.push_back(std::move(end));
  }
  return true;
}

}  // namespace pc
