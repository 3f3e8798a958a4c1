// Column-packed transparent sprites and their shadows.
#pragma once
#include <cstdint>

void draw_sprite(int16_t x, int16_t y, const uint8_t* sprite, uint8_t page);
void shade_sprite(int16_t x, int16_t y, const uint8_t* sprite, uint8_t page);
