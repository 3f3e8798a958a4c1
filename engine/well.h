// The well on the screen: drawing pieces and the tests that read page 1's pixels.
#pragma once
#include <cstdint>

void draw_empty_well();
void draw_piece(int16_t column, int16_t row, int16_t kind, int16_t rotation, int16_t show);
int16_t piece_fits(int16_t column, int16_t row, int16_t kind, int16_t rotation);
int16_t row_is_full(int16_t row);
int16_t row_is_empty(int16_t row);
