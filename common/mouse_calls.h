// The four mouse driver calls the whole game makes, through names of its own: the menus, the
// player's fall, the demonstration and the opening all ask the driver the same way.
#pragma once
#include <cstdint>

inline constexpr int16_t MOTION_LIMIT = 20;  // mickeys taken from one read, either way

// The motion of the last read_mouse_motion, each way -20..20.
struct MouseMotion {
  int16_t dx = 0;
  int16_t dy = 0;
};
extern MouseMotion mouse_motion;

// Function 0: FFFFh with a mouse, 0 without.
uint16_t mouse_reset();
// 1 while the left button is held (the motion gathered so far is then consumed).
uint16_t left_button_down();
// 2 while the right button is held (the driver is then reset).
uint16_t right_button_down();
// Motion counters into mouse_motion, each clamped to -20..20.
void read_mouse_motion();
