/*
 * Cuts rectangles to the screen before they reach the page routines, so callers may pass places
 * partly or wholly outside it. A save and its restore must be given the same x and y, since the
 * record carries the size but not the place.
 */
#include "menus/screen_rects.h"

#include <algorithm>

#include "display/pages.h"

namespace {
constexpr int SCREEN_LINES = 350;
}  // namespace

ScreenRect on_screen(int16_t x, int16_t y, int16_t w, int16_t h) {
  // Worked in int so that x + w cannot overflow. With x = -2 and w = 10, left is 0, right is 8 and
  // the width left is 8.
  const int left = std::max<int>(x, 0);
  const int top = std::max<int>(y, 0);
  const int right = std::min<int>(x + w, BYTES_PER_LINE);
  const int bottom = std::min<int>(y + h, SCREEN_LINES);
  ScreenRect r;
  r.x = static_cast<int16_t>(left);
  r.y = static_cast<int16_t>(top);
  r.w = static_cast<int16_t>(std::max(0, right - left));
  r.h = static_cast<int16_t>(std::max(0, bottom - top));
  // Both sizes become 0 together, so testing one of them is enough.
  if (r.w == 0 || r.h == 0) r.w = r.h = 0;
  return r;
}

void save_on_screen(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t* record, uint8_t page) {
  const ScreenRect r = on_screen(x, y, w, h);
  save_rect(r.x, r.y, r.w, r.h, record, page);
}

void restore_on_screen(int16_t x, int16_t y, const uint8_t* record, uint8_t page) {
  // The record holds the clipped size; its top-left corner was moved only by the cut at the
  // left and top edges.
  restore_rect(std::max<int16_t>(x, 0), std::max<int16_t>(y, 0), record, page);
}

void copy_on_screen_1_to_0(int16_t x, int16_t y, int16_t w, int16_t h) {
  const ScreenRect r = on_screen(x, y, w, h);
  if (r.w > 0) copy_rect_1_to_0(r.x, r.y, r.w, r.h);
}
