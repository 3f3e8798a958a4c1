// Rectangle saves, restores and copies for the pointer and the long-press figure, which move
// right up to the screen's edges: the part of a rectangle outside the screen (lines above 0 or
// below 349, byte columns left of 0 or right of 79) is neither read, written nor copied.
#pragma once
#include <cstdint>

// A rectangle of byte columns and lines.
struct ScreenRect {
  int16_t x = 0, y = 0, w = 0, h = 0;
};
// The part of the rectangle that lies on the screen (w or h 0 when none does).
ScreenRect on_screen(int16_t x, int16_t y, int16_t w, int16_t h);

// save_rect of the part on the screen; the record holds that part's size.
void save_on_screen(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t* record, uint8_t page);
// restore_rect of a record taken by save_on_screen with the same x and y.
void restore_on_screen(int16_t x, int16_t y, const uint8_t* record, uint8_t page);
void copy_on_screen_1_to_0(int16_t x, int16_t y, int16_t w, int16_t h);
