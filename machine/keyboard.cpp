#include "machine/keyboard.h"

#include <cstring>

namespace pc {

namespace {

constexpr uint16_t key(uint8_t scan, uint8_t character) { return static_cast<uint16_t>(scan << 8 | character); }

// Characters of the main block by scan code on the US layout, unshifted and shifted: what a key
// gives when the host does not say what it typed.
// clang-format off
constexpr char US_PLAIN[0x59] =
    "\0\x1b" "1234567890-=\b\t" "qwertyuiop[]\r\0" "asdfghjkl;'`\0\\" "zxcvbnm,./\0*\0 ";
constexpr char US_SHIFTED[0x59] =
    "\0\x1b" "!@#$%^&*()_+\b\0" "QWERTYUIOP{}\r\0" "ASDFGHJKL:\"~\0|" "ZXCVBNM<>?\0*\0 ";
// clang-format on

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// The scan code of the key that has the letter on a US keyboard.
uint8_t us_scan_of_letter(char letter) {
  for (uint8_t code = 0; code < sizeof(US_PLAIN); ++code)
    if (US_PLAIN[code] == letter) return code;
  return 0;
}

bool is_modifier(Scan s) {
  switch (s) {
    case Scan::left_shift:
    case Scan::right_shift:
    case Scan::left_ctrl:
    case Scan::right_ctrl:
    case Scan::left_alt:
    case Scan::right_alt:
    case Scan::caps_lock:
    case Scan::num_lock:
    case Scan::scroll_lock: return true;
    default: return false;
  }
}

// Keypad keys 47h-53h (but not - and +): digit with NumLock (inverted by Shift), cursor key
// otherwise. The grey keys in the same places are always cursor keys.
std::optional<uint16_t> keypad_key(uint8_t code, bool digits, bool ctrl, bool alt) {
  static constexpr char DIGITS[] = "789-456+1230.";
  static constexpr uint8_t CTRL_CODES[] = {0x77, 0x00, 0x84, 0, 0x73, 0x00, 0x74, 0, 0x75, 0x00, 0x76, 0x00, 0x00};
  const int i = code - 0x47;
  // Only the keypad's places have an entry; a recorded grey key elsewhere is no key at all.
  if (i < 0 || static_cast<std::size_t>(i) >= sizeof CTRL_CODES) return std::nullopt;
  if (alt) return std::nullopt;
  if (ctrl) {
    if (CTRL_CODES[i] == 0) return std::nullopt;
    return key(CTRL_CODES[i], 0);
  }
  if (digits) return key(code, static_cast<uint8_t>(DIGITS[i]));
  if (code == 0x4C) return std::nullopt;  // keypad 5 gives nothing without NumLock
  return key(code, 0);
}

}  // namespace

std::optional<uint16_t> translate_key(Scan scan, char layout_char, uint8_t typed_char, uint8_t flags) {
  const bool shift = (flags & (KBFLAG_LEFT_SHIFT | KBFLAG_RIGHT_SHIFT)) != 0;
  const bool ctrl = (flags & KBFLAG_CTRL) != 0;
  const bool alt = (flags & KBFLAG_ALT) != 0;
  const uint8_t code = scan_code(scan);

  if (is_modifier(scan)) return std::nullopt;

  if (is_extended(scan)) {
    switch (scan) {
      case Scan::grey_enter: return alt ? std::nullopt : std::optional<uint16_t>(key(0x1C, ctrl ? 0x0A : 0x0D));
      case Scan::kp_divide: return (alt || ctrl) ? std::nullopt : std::optional<uint16_t>(key(0x35, '/'));
      default: return keypad_key(code, false, ctrl, alt);  // grey cursor block
    }
  }

  if (code >= 0x3B && code <= 0x3B + 9) {
    const uint8_t n = static_cast<uint8_t>(code - 0x3B);
    if (alt) return key(static_cast<uint8_t>(0x68 + n), 0);
    if (ctrl) return key(static_cast<uint8_t>(0x5E + n), 0);
    if (shift) return key(static_cast<uint8_t>(0x54 + n), 0);
    return key(code, 0);
  }
  if (code >= 0x47 && code <= 0x53 && code != 0x4A && code != 0x4E) {
    const bool num = (flags & KBFLAG_NUM_LOCK) != 0;
    return keypad_key(code, num != shift, ctrl, alt);
  }

  switch (scan) {
    case Scan::esc: return alt ? std::nullopt : std::optional<uint16_t>(key(0x01, 0x1B));
    case Scan::backspace: return alt ? std::nullopt : std::optional<uint16_t>(key(0x0E, ctrl ? 0x7F : 0x08));
    case Scan::tab:
      if (alt || ctrl) return std::nullopt;
      return key(0x0F, shift ? 0x00 : 0x09);
    case Scan::enter: return alt ? std::nullopt : std::optional<uint16_t>(key(0x1C, ctrl ? 0x0A : 0x0D));
    case Scan::space: return key(0x39, ' ');
    case Scan::kp_minus: return alt ? std::nullopt : std::optional<uint16_t>(key(0x4A, '-'));
    case Scan::kp_plus: return alt ? std::nullopt : std::optional<uint16_t>(key(0x4E, '+'));
    case Scan::kp_multiply: return alt ? std::nullopt : std::optional<uint16_t>(key(0x37, '*'));
    case Scan::f11:
    case Scan::f12: return std::nullopt;  // the XT read-key service drops them
    default: break;
  }

  if (code >= sizeof(US_PLAIN)) return std::nullopt;
  // Letters: the host's layout decides which letter a key gives.
  char letter = 0;
  if (is_letter(layout_char)) letter = lower(layout_char);
  else if (is_letter(US_PLAIN[code])) letter = US_PLAIN[code];
  // What the layout typed, unless it is the key's own letter, whose case the PC's shift states
  // decide (AltGr+Q typing '@' on a German keyboard, Shift+1 typing '1' on a French one).
  if (typed_char >= 0x20 && typed_char != 0x7F && (letter == 0 || lower(static_cast<char>(typed_char)) != letter))
    return key(code, typed_char);
  if (letter != 0) {
    // Alt+A and Ctrl+A by the key's label, wherever the layout puts it.
    if (alt) return key(us_scan_of_letter(letter), 0);
    if (ctrl) return key(us_scan_of_letter(letter), static_cast<uint8_t>(letter - 'a' + 1));
    const bool caps = (flags & KBFLAG_CAPS_LOCK) != 0;
    const char c = (shift != caps) ? static_cast<char>(letter - 32) : letter;
    return key(code, static_cast<uint8_t>(c));
  }
  const char plain = US_PLAIN[code];
  if (plain == 0) return std::nullopt;
  if (alt) {
    if (code >= 0x02 && code <= 0x0D) return key(static_cast<uint8_t>(0x76 + code), 0);  // Alt+1 = 7800h
    return std::nullopt;
  }
  if (ctrl) {
    switch (plain) {
      case '[': return key(code, 0x1B);
      case ']': return key(code, 0x1D);
      case '\\': return key(code, 0x1C);
      case '-': return key(code, 0x1F);
      case '2': return key(0x03, 0x00);
      case '6': return key(0x07, 0x1E);
      default: return std::nullopt;
    }
  }
  return key(code, static_cast<uint8_t>(shift ? US_SHIFTED[code] : plain));
}

bool Keyboard::push(uint16_t code) {
  const int next = (tail_ + 1) % BUFFER_WORDS;
  if (next == head_) {
    ++dropped_;
    return false;
  }
  buffer_[static_cast<size_t>(tail_)] = code;
  tail_ = next;
  return true;
}

uint16_t Keyboard::take_key() {
  const uint16_t code = buffer_[static_cast<size_t>(head_)];
  head_ = (head_ + 1) % BUFFER_WORDS;
  return code;
}

void Keyboard::press() {
  if (const auto code = translate_key(held_, held_char_, held_typed_, flags_)) push(*code);
}

void Keyboard::key_down(Scan scan, char layout_char, uint8_t typed_char, PitTime now) {
  switch (scan) {
    case Scan::left_shift: flags_ |= KBFLAG_LEFT_SHIFT; return;
    case Scan::right_shift: flags_ |= KBFLAG_RIGHT_SHIFT; return;
    case Scan::left_ctrl:
    case Scan::right_ctrl: flags_ |= KBFLAG_CTRL; return;
    case Scan::left_alt:
    case Scan::right_alt: flags_ |= KBFLAG_ALT; return;
    case Scan::caps_lock: flags_ ^= KBFLAG_CAPS_LOCK; return;
    case Scan::num_lock: flags_ ^= KBFLAG_NUM_LOCK; return;
    case Scan::scroll_lock: flags_ ^= KBFLAG_SCROLL_LOCK; return;
    case Scan::insert:
    case Scan::kp0:
      if (scan == Scan::insert || (flags_ & KBFLAG_NUM_LOCK) == 0) flags_ ^= KBFLAG_INSERT;
      break;
    default: break;
  }
  if (held_ == scan) return;  // the host's own repeat is ignored: the keyboard makes its own
  held_ = scan;
  held_char_ = layout_char;
  held_typed_ = typed_char;
  press();
  next_repeat_ = now + TYPEMATIC_DELAY;
}

void Keyboard::key_up(Scan scan) {
  switch (scan) {
    case Scan::left_shift: flags_ = static_cast<uint8_t>(flags_ & ~KBFLAG_LEFT_SHIFT); return;
    case Scan::right_shift: flags_ = static_cast<uint8_t>(flags_ & ~KBFLAG_RIGHT_SHIFT); return;
    case Scan::left_ctrl:
    case Scan::right_ctrl: flags_ = static_cast<uint8_t>(flags_ & ~KBFLAG_CTRL); return;
    case Scan::left_alt:
    case Scan::right_alt: flags_ = static_cast<uint8_t>(flags_ & ~KBFLAG_ALT); return;
    default: break;
  }
  if (held_ == scan) {
    held_ = Scan::none;
    next_repeat_ = UINT64_MAX;
  }
}

void Keyboard::serve_typematic(PitTime now) {
  while (held_ != Scan::none && next_repeat_ <= now) {
    press();
    next_repeat_ += TYPEMATIC_PERIOD;
  }
}

PitTime Keyboard::next_repeat() const { return next_repeat_; }

}  // namespace pc
