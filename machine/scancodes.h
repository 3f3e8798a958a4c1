// PC/XT keyboard scan codes (set 1), named by the key's position on a US 101/102-key keyboard.
// The grey cursor block and the keypad share codes, as on the PC; `extended` tells them apart.
#pragma once
#include <cstdint>

namespace pc {

// clang-format off
enum class Scan : uint8_t {
  none = 0x00,
  esc = 0x01,
  digit1 = 0x02, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9, digit0,
  minus = 0x0C, equals = 0x0D, backspace = 0x0E, tab = 0x0F,
  q = 0x10, w, e, r, t, y, u, i, o, p,
  left_bracket = 0x1A, right_bracket = 0x1B, enter = 0x1C, left_ctrl = 0x1D,
  a = 0x1E, s, d, f, g, h, j, k, l,
  semicolon = 0x27, apostrophe = 0x28, grave = 0x29, left_shift = 0x2A, backslash = 0x2B,
  z = 0x2C, x, c, v, b, n, m,
  comma = 0x33, period = 0x34, slash = 0x35, right_shift = 0x36, kp_multiply = 0x37,
  left_alt = 0x38, space = 0x39, caps_lock = 0x3A,
  f1 = 0x3B, f2, f3, f4, f5, f6, f7, f8, f9, f10,
  num_lock = 0x45, scroll_lock = 0x46,
  kp7 = 0x47, kp8 = 0x48, kp9 = 0x49, kp_minus = 0x4A, kp4 = 0x4B, kp5 = 0x4C, kp6 = 0x4D,
  kp_plus = 0x4E, kp1 = 0x4F, kp2 = 0x50, kp3 = 0x51, kp0 = 0x52, kp_period = 0x53,
  iso_backslash = 0x56, f11 = 0x57, f12 = 0x58,
  // Grey keys of the enhanced keyboard. They send E0h before the code of the keypad key in the
  // same place; the BIOS read-key service reports them with character 0.
  grey_enter = 0x80 | 0x1C, right_ctrl = 0x80 | 0x1D, kp_divide = 0x80 | 0x35,
  right_alt = 0x80 | 0x38, home = 0x80 | 0x47, up = 0x80 | 0x48, page_up = 0x80 | 0x49,
  left = 0x80 | 0x4B, right = 0x80 | 0x4D, end = 0x80 | 0x4F, down = 0x80 | 0x50,
  page_down = 0x80 | 0x51, insert = 0x80 | 0x52, del = 0x80 | 0x53,
};
// clang-format on

// The code the keyboard sends (without the E0h prefix) and whether it is a grey key.
constexpr uint8_t scan_code(Scan s) { return static_cast<uint8_t>(s) & 0x7F; }
constexpr bool is_extended(Scan s) { return (static_cast<uint8_t>(s) & 0x80) != 0; }

}  // namespace pc
