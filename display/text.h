// Text in the program's 8x14 font, pattern bars and framed boxes with shadows.
//
// Text colours: fg is 0-15. bg 0-15 fills the character cells first; at put_text, 16-127 puts
// the text on a bar in the graphics library's current fill; anything else (negative at put_text,
// above 15 at draw_text) draws the glyphs alone over whatever is there.
#pragma once
#include <cstdint>

#include "display/font.h"

inline constexpr int TEXT_CELL_WIDTH = 8;
inline constexpr int TEXT_CELL_HEIGHT = 14;

// The user fill patterns of the pattern bars and boxes: 8 rows, bit 7 leftmost.
inline constexpr int FILL_PATTERN_COUNT = 7;
extern const uint8_t fill_patterns[FILL_PATTERN_COUNT][8];

// At text column col, text row row.
void draw_text(int16_t col, int16_t row, const char* text, uint8_t fg, uint8_t bg, uint8_t page);
// At byte column x, line y.
void draw_text_at(int16_t x, int16_t y, const char* text, uint8_t fg, uint8_t bg, uint8_t page);
// draw_text on display.draw_page, over a bar of the current fill when bg is 16-127.
void put_text(int8_t col, int8_t row, const char* text, int8_t fg, int8_t bg);
// count lines on consecutive rows, each over a bar of fill_patterns[pattern] in fill_colour.
void put_text_lines(int8_t col, int8_t row, const char* const* lines, int8_t count, int8_t fg, int8_t fill_colour,
                    int8_t pattern);

// Darkens w bytes by h lines at byte column x, line y: bright colours lose their intensity bit,
// dark ones turn black on the squares of a checkerboard where x + y is odd.
void shade_rect(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t page);

// A box over the text cells left..right x top..bottom (inclusive), filled with a pattern,
// outlined in colour, with a shadow to the right and below. Library drawing goes to the active
// page, the shadow to display.draw_page: callers keep the two equal.
void draw_box(int8_t left, int8_t top, int8_t right, int8_t bottom, int8_t colour, int8_t fill_colour, int8_t pattern);
// draw_box with a solid fill in fill_colour.
void draw_solid_box(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t colour, int16_t fill_colour);
