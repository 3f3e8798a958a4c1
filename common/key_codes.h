// The 16-bit codes the BIOS read-key service returns (scan code * 256 + character) for the keys
// the game knows, built from the scan codes by key position.
#pragma once
#include <cstdint>

#include "machine/scancodes.h"

constexpr uint16_t key_code(pc::Scan scan, uint8_t character = 0) {
  return static_cast<uint16_t>(pc::scan_code(scan) << 8 | character);
}
// The scan code half of a key code.
constexpr uint8_t scan_of(uint16_t key) { return static_cast<uint8_t>(key >> 8); }
constexpr uint8_t scan_of(pc::Scan scan) { return pc::scan_code(scan); }

inline constexpr uint16_t KEY_ESC = key_code(pc::Scan::esc, 0x1B);
inline constexpr uint16_t KEY_ENTER = key_code(pc::Scan::enter, '\r');
inline constexpr uint16_t KEY_SPACE = key_code(pc::Scan::space, ' ');
inline constexpr uint16_t KEY_BACKSPACE = key_code(pc::Scan::backspace, 0x08);
inline constexpr uint16_t KEY_TAB = key_code(pc::Scan::tab, '\t');
inline constexpr uint16_t KEY_SHIFT_TAB = key_code(pc::Scan::tab);
inline constexpr uint16_t KEY_F1 = key_code(pc::Scan::f1);
inline constexpr uint16_t KEY_F2 = key_code(pc::Scan::f2);
inline constexpr uint16_t KEY_ALT_A = key_code(pc::Scan::a);
inline constexpr uint16_t KEY_ALT_Q = key_code(pc::Scan::q);
inline constexpr uint16_t KEY_N = key_code(pc::Scan::n, 'N');
inline constexpr uint16_t KEY_LOWER_N = key_code(pc::Scan::n, 'n');
inline constexpr uint16_t KEY_S = key_code(pc::Scan::s, 'S');
inline constexpr uint16_t KEY_LOWER_S = key_code(pc::Scan::s, 's');
inline constexpr uint16_t KEY_KEYPAD_PLUS = key_code(pc::Scan::kp_plus, '+');

// The cursor keys without NumLock (grey keys and the keypad alike), and the keypad's digits
// with it.
inline constexpr uint16_t KEY_UP = key_code(pc::Scan::up);
inline constexpr uint16_t KEY_DOWN = key_code(pc::Scan::down);
inline constexpr uint16_t KEY_LEFT = key_code(pc::Scan::left);
inline constexpr uint16_t KEY_RIGHT = key_code(pc::Scan::right);
inline constexpr uint16_t KEY_HOME = key_code(pc::Scan::home);
inline constexpr uint16_t KEY_END = key_code(pc::Scan::end);
inline constexpr uint16_t KEY_PAGE_UP = key_code(pc::Scan::page_up);
inline constexpr uint16_t KEY_PAGE_DOWN = key_code(pc::Scan::page_down);
inline constexpr uint16_t KEY_KEYPAD_1 = key_code(pc::Scan::kp1, '1');
inline constexpr uint16_t KEY_KEYPAD_2 = key_code(pc::Scan::kp2, '2');
inline constexpr uint16_t KEY_KEYPAD_3 = key_code(pc::Scan::kp3, '3');
inline constexpr uint16_t KEY_KEYPAD_4 = key_code(pc::Scan::kp4, '4');
inline constexpr uint16_t KEY_KEYPAD_6 = key_code(pc::Scan::kp6, '6');
inline constexpr uint16_t KEY_KEYPAD_7 = key_code(pc::Scan::kp7, '7');
inline constexpr uint16_t KEY_KEYPAD_8 = key_code(pc::Scan::kp8, '8');
inline constexpr uint16_t KEY_KEYPAD_9 = key_code(pc::Scan::kp9, '9');
