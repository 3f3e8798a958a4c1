/*
 * Keeps the marks in an array filled from its first free slot on, and paints the stored ones onto
 * page 1.
 */
#include "menus/long_press_marks.h"

#include "display/sprites.h"
#include "menus/option_windows.h"

bool store_long_press_mark(int16_t x, int16_t y) {
  for (LongPressMark& slot : menus.long_press_marks) {
    if (slot.x == 0 && slot.y == 0) {
      slot = {x, y};
      return true;
    }
  }
  return false;
}

void draw_long_press_marks() {
  for (const LongPressMark& mark : menus.long_press_marks)
    if (mark.x != 0 && mark.y != 0) draw_sprite(mark.x, mark.y, menus.mark_sprite, 1);
}
