// A game controller as the PC's keys: the one table of which button stands for which key, and
// the left stick as the arrow keys. Pure, so that the mapping is tested without a controller.
#pragma once
#include <array>
#include <cstdint>

#include "machine/scancodes.h"

namespace pc {

// clang-format off
enum class PadButton : uint8_t {
  a, b, x, y, back, start, left_shoulder, right_shoulder,
  dpad_up, dpad_down, dpad_left, dpad_right,
};
// clang-format on
inline constexpr int PAD_BUTTON_COUNT = 12;

struct PadKey {
  PadButton button;
  Scan scan;
  char layout_char;  // what the key types, as a keyboard event carries it
  const char* meaning;
};

// The d-pad as the arrows (in the menus and pickers too); A rotate, B drop, X lift, Y step
// down; Start is Enter, Back is Esc; the shoulders call up the bonus pieces.
inline constexpr std::array<PadKey, PAD_BUTTON_COUNT> PAD_KEYS = {{
    {PadButton::dpad_up, Scan::up, 0, "Up: lift / previous item"},
    {PadButton::dpad_down, Scan::down, 0, "Down: rotate / next item"},
    {PadButton::dpad_left, Scan::left, 0, "Left: move left"},
    {PadButton::dpad_right, Scan::right, 0, "Right: move right"},
    {PadButton::a, Scan::down, 0, "rotate (Down)"},
    {PadButton::b, Scan::space, ' ', "drop (Space)"},
    {PadButton::x, Scan::up, 0, "lift (Up)"},
    {PadButton::y, Scan::digit2, '2', "step down (2)"},
    {PadButton::start, Scan::enter, 0, "Enter"},
    {PadButton::back, Scan::esc, 0, "Esc"},
    {PadButton::left_shoulder, Scan::f1, 0, "bonus single block (F1)"},
    {PadButton::right_shoulder, Scan::f2, 0, "bonus domino (F2)"},
}};

constexpr const PadKey& pad_key(PadButton b) {
  for (const PadKey& k : PAD_KEYS)
    if (k.button == b) return k;
  return PAD_KEYS[0];
}

// The arrow keys the left stick holds. A direction is taken past about half of the stick's
// travel and let go below a quarter, so that a stick resting near the edge does not chatter.
struct StickArrows {
  bool left = false, right = false, up = false, down = false;
  bool operator==(const StickArrows&) const = default;
};
inline constexpr int16_t STICK_PRESS = 16000;
inline constexpr int16_t STICK_RELEASE = 8000;

constexpr bool stick_holds(int16_t value, bool held, bool positive) {
  const int v = positive ? value : -static_cast<int>(value);
  return held ? v > STICK_RELEASE : v > STICK_PRESS;
}

constexpr StickArrows stick_arrows(int16_t x, int16_t y, StickArrows held) {
  StickArrows s;
  s.left = stick_holds(x, held.left, false);
  s.right = stick_holds(x, held.right, true);
  s.up = stick_holds(y, held.up, false);
  s.down = stick_holds(y, held.down, true);
  return s;
}

}  // namespace pc
