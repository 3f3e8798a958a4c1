#include "menus/long_press_marks.h"

namespace {
// Stands in for the mark's picture until the long-press animation lands: one transparent pixel.
constexpr uint8_t empty_sprite[] = {1, 1, 0x10, 1};
}  // namespace

// Stands in until the long-press animation lands: no marks yet.
std::array<LongPressMark, LONG_PRESS_MARK_SLOTS> long_press_marks{};
// Stands in until the long-press animation lands.
const uint8_t* mark_sprite = empty_sprite;

void reset_long_press_marks() {
  long_press_marks = {};
  mark_sprite = empty_sprite;
}
