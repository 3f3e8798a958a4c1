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

// Puts a mark into the first free slot of menus.long_press_marks; false (and nothing stored) when all are taken.
bool store_long_press_mark(int16_t x, int16_t y);
// The marks on page 1, over the best results.
void draw_long_press_marks();
