// The marks the long-press animation leaves on the menu screen, redrawn with the best results.
#pragma once
#include <array>
#include <cstdint>

struct LongPressMark {
  int16_t x = 0;  // a slot with x and y 0 holds no mark
  int16_t y = 0;
  bool operator==(const LongPressMark&) const = default;
};

inline constexpr int LONG_PRESS_MARK_SLOTS = 100;
// All free at start-up; kept in memory for the whole run.
extern std::array<LongPressMark, LONG_PRESS_MARK_SLOTS> long_press_marks;
// The mark's sprite: frame 3 of the long-press figure, 46 x 41 (tests may put another in its
// place).
extern const uint8_t* mark_sprite;

// Puts a mark into the first free slot; false (and nothing stored) when all are taken.
bool store_long_press_mark(int16_t x, int16_t y);
// The marks on page 1, over the best results.
void draw_long_press_marks();
// No marks, and the mark's sprite the program starts with.
void reset_long_press_marks();
