// The marks the long-press animation leaves on the menu screen, redrawn with the best results.
#pragma once
#include <array>
#include <cstdint>

struct LongPressMark {
  int16_t x = 0;  // a slot with x or y 0 holds no mark
  int16_t y = 0;
};

inline constexpr int LONG_PRESS_MARK_SLOTS = 100;
extern std::array<LongPressMark, LONG_PRESS_MARK_SLOTS> long_press_marks;
// The mark's sprite (46 x 41, frame 3 of the long-press figure).
extern const uint8_t* mark_sprite;
// No marks, and the mark's sprite the program starts with.
void reset_long_press_marks();
