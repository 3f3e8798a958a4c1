#include "menus/long_press_marks.h"

#include "display/sprites.h"
#include "display/stored_sprites.h"

std::array<LongPressMark, LONG_PRESS_MARK_SLOTS> long_press_marks{};
// The stored frames are constant tables, in place before any initialiser runs.
const uint8_t* mark_sprite = long_press_frames[3];

bool store_long_press_mark(int16_t x, int16_t y) {
  for (LongPressMark& slot : long_press_marks) {
    if (slot.x == 0 && slot.y == 0) {
      slot = {x, y};
      return true;
    }
  }
  return false;
}

void draw_long_press_marks() {
  for (const LongPressMark& mark : long_press_marks)
    if (mark.x != 0 && mark.y != 0) draw_sprite(mark.x, mark.y, mark_sprite, 1);
}

void reset_long_press_marks() {
  long_press_marks = {};
  mark_sprite = long_press_frames[3];
}
