#include "menus/long_press_marks.h"

std::array<LongPressMark, LONG_PRESS_MARK_SLOTS> long_press_marks{};

bool store_long_press_mark(int16_t x, int16_t y) {
  for (LongPressMark& slot : long_press_marks) {
    if (slot.x == 0 && slot.y == 0) {
      slot = {x, y};
      return true;
    }
  }
  return false;
}
