// The key codes the menus act on: scan code x 256 + character, with NumLock on.
#pragma once
#include <cstdint>

inline constexpr uint16_t KEY_UP = 0x4800, KEY_KEYPAD_8 = 0x4838;
inline constexpr uint16_t KEY_DOWN = 0x5000, KEY_KEYPAD_2 = 0x5032;
inline constexpr uint16_t KEY_LEFT = 0x4B00, KEY_KEYPAD_4 = 0x4B34;
inline constexpr uint16_t KEY_RIGHT = 0x4D00, KEY_KEYPAD_6 = 0x4D36;
inline constexpr uint16_t KEY_ENTER = 0x1C0D, KEY_SPACE = 0x3920, KEY_ESC = 0x011B, KEY_ALT_Q = 0x1000;
// Keys from here upward (the keypad and the keys beyond it) are never hot letters in a picker.
inline constexpr uint16_t FIRST_KEYPAD_CODE = 0x4650;
