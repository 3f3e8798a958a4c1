// The long-press animation: a figure lowers itself on a thread from the top of the screen to
// the pointer, leaves its mark there and climbs back.
#pragma once
#include <cstdint>

#include "display/pages.h"

inline constexpr uint16_t LONG_PRESS_TICKS = 20;  // about 1.1 s

// The screen behind a figure: 12 bytes by 60 lines here, 10 by 50 for the end-of-game figures.
inline constexpr uint32_t FIGURE_BACKDROP_BYTES = saved_rect_size(12, 60);
extern uint8_t figure_backdrop[FIGURE_BACKDROP_BYTES];

// Runs only over the unobstructed menu with the pointer at x >= 45 and y >= 10; leaves the
// pointer at (315, 160) and the mouse switched off for the rest of that menu.
void long_press_animation();
