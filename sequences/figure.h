// The figure of the end-of-game sequences: one frame is a sprite placed near the pipe, above
// the well, and only the strip above the well reaches the screen.
#pragma once
#include <array>
#include <cstdint>

#include "display/pages.h"

struct FigureFrame {
  const uint8_t* sprite = nullptr;
  int16_t dx = 0;  // from the figure's base position
  int16_t dy = 0;
};

inline constexpr int16_t FIGURE_BASE_X = 308;
inline constexpr int16_t FIGURE_BASE_Y = 22;
// What is saved under a frame: 10 bytes by 50 lines.
inline constexpr int16_t FIGURE_SAVE_BYTES = 10;
inline constexpr int16_t FIGURE_SAVE_LINES = 50;
// The strip brought to the screen: byte columns 0-69, lines 0-46. The well's rim starts below.
inline constexpr int16_t FIGURE_STRIP_BYTES = 70;
inline constexpr int16_t FIGURE_STRIP_LINES = 47;

// The screen under a figure: shared with the long-press figure of the menus, which needs up to
// 12 bytes by 60 lines.
extern std::array<uint8_t, saved_rect_size(12, 60)> figure_backdrop;

// Draws the frame on page 1, shows the strip above the well on page 0 and puts page 1 back
// as it was.
void play_figure_frame(const FigureFrame& frame);
