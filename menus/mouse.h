// The mouse as the game uses it: the driver calls, and the program's own pointer in the menus.
#pragma once
#include <cstdint>

struct MouseState {
  int16_t mouse_dx = 0;  // motion of the last read_mouse_motion, -20..20
  int16_t mouse_dy = 0;
  int16_t pointer_x = 310;
  int16_t pointer_y = 170;
};
extern MouseState mouse;

// Function 0: FFFFh with a mouse, 0 without.
uint16_t mouse_reset();
// 1 while the left button is held (the motion gathered so far is then consumed).
uint16_t left_button_down();
// 2 while the right button is held (the driver is then reset).
uint16_t right_button_down();
// Motion counters into mouse_dx / mouse_dy, each clamped to -20..20.
void read_mouse_motion();

// Fills pointer_frames with the three pointer sprites.
void init_pointer_frames();
