// Column-packed transparent sprites, their shadows and the shaded band.
#pragma once
#include <cstdint>

void draw_sprite(int16_t x, int16_t y, const uint8_t* sprite, uint8_t page);
void shade_sprite(int16_t x, int16_t y, const uint8_t* sprite, uint8_t page);
void shade_band(int16_t x, int16_t band, int16_t w, int16_t lines);
