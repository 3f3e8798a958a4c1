#include "sequences/figure.h"

#include <algorithm>

#include "display/sprites.h"

std::array<uint8_t, saved_rect_size(12, 60)> figure_backdrop{};

void play_figure_frame(const FigureFrame& frame) {
  const auto x = static_cast<int16_t>(FIGURE_BASE_X + frame.dx);
  const auto y = static_cast<int16_t>(FIGURE_BASE_Y + frame.dy);
  // A frame that reaches above the page (the highest start 3 lines up) saves and restores only
  // its lines on the page; draw_sprite leaves out the lines above it (and those sprites keep
  // their top three rows empty anyway).
  const auto top = std::max<int16_t>(y, 0);
  const auto lines = static_cast<int16_t>(FIGURE_SAVE_LINES - (top - y));
  save_rect(static_cast<int16_t>(x / 8), top, FIGURE_SAVE_BYTES, lines, figure_backdrop.data(), 1);
  draw_sprite(x, y, frame.sprite, 1);
  copy_rect_1_to_0(0, 0, FIGURE_STRIP_BYTES, FIGURE_STRIP_LINES);
  restore_rect(static_cast<int16_t>(x / 8), top, figure_backdrop.data(), 1);
}
