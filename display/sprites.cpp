// Stands in for the sprite routines until they are written.
#include "display/sprites.h"

void draw_sprite(int16_t, int16_t, const uint8_t*, uint8_t) {}
void shade_sprite(int16_t, int16_t, const uint8_t*, uint8_t) {}
void shade_band(int16_t, int16_t, int16_t, int16_t) {}
