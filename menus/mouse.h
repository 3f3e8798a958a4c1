// The program's own mouse pointer in the menus (the driver calls are common/mouse_calls.h).
#pragma once
#include <cstdint>

inline constexpr int16_t POINTER_MAX_X = 600;
inline constexpr int16_t POINTER_MAX_Y = 315;

struct MouseState {
  // The pointer's reference point, kept across menus; the sprite is drawn 2 pixels right and
  // below it.
  int16_t pointer_x = 310;
  int16_t pointer_y = 170;
  // Started afresh by every menu and picker (start_pointer): the place last drawn, which the
  // next step clears.
  int16_t prev_x = 310;
  int16_t prev_y = 170;
  int16_t pointer_frame = 0;  // 0 and 1 alternate; 2 is the pressed look
  int16_t frame_counter = 0;
  // How a pass is paced: the machine's input count when the last pass's wait ended, and whether
  // that wait and the pass before it went by without input.
  uint64_t input_seen = 0;
  bool still = true;
};
extern MouseState mouse;

// The pointer state a menu or picker starts with: previous place = current place, frame 0.
void start_pointer();
// Moves the pointer by the last motion read, one pixel per mickey, within 0..600 x 0..315.
void move_pointer();
// One animation step of the pointer: drawn with its shadow on page 0 through page 1, which is
// left without it.
void draw_pointer();
// The pressed look at the pointer's place, without a shadow.
void show_pressed_pointer();
// Takes the pointer off page 0.
void erase_pointer();
// A menu loop's pass while it draws the pointer: 16 ms, about one display refresh, so that the
// pointer's two frames alternate about 20 times a second, as on a PC of the time, rather than
// as fast as the host can go round the loop. While no input comes in, the passes that would only
// draw the same frame again are waited through at once and counted, so an idle menu wakes once
// a frame instead of once a pass; input cuts that wait short.
void pace_pointer_pass();

// Waits until both buttons are up; a press held longer than LONG_PRESS_TICKS over an
// unobstructed menu starts the long-press animation (again at once if still held after it).
void wait_buttons_released();
