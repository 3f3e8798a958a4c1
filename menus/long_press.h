// The long-press animation: a figure lowers itself on a thread from the top of the screen to
// the pointer, leaves its mark there and climbs back.
#pragma once
#include <cstdint>

inline constexpr uint16_t LONG_PRESS_TICKS = 20;  // about 1.1 s

// Runs only over the unobstructed menu with the pointer at x >= 45 and y >= 10; leaves the
// pointer at (315, 160) and the mouse switched off for the rest of that menu.
void long_press_animation();
