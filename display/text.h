// Text in the program's 8x14 font, pattern bars and framed boxes with shadows.
#pragma once
#include <cstdint>

#include "display/font.h"

void draw_text(int16_t col, int16_t row, const char* text, uint8_t fg, uint8_t bg, uint8_t page);
void draw_text_at(int16_t x, int16_t y, const char* text, uint8_t fg, uint8_t bg, uint8_t page);
void put_text(int8_t col, int8_t row, const char* text, int8_t fg, int8_t bg);
