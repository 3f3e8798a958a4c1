// Drawing in the colour text page of mode 3: 80 x 25 cells of character and attribute
// (background x 16 + foreground), columns and rows counted from 0.
#pragma once
#include <cstdint>

// Text colours used by the disk-test screen.
inline constexpr uint8_t TEXT_BLACK = 0;
inline constexpr uint8_t TEXT_BLUE = 1;
inline constexpr uint8_t TEXT_CYAN = 3;
inline constexpr uint8_t TEXT_LIGHT_GREY = 7;
inline constexpr uint8_t TEXT_YELLOW = 14;
inline constexpr uint8_t TEXT_WHITE = 15;

// Escapes inside a text: the next character and the rest of the text in yellow or in white.
// (An escape e gives foreground e + 2.)
inline constexpr char TEXT_TO_YELLOW = 12;
inline constexpr char TEXT_TO_WHITE = 13;

inline constexpr uint8_t text_attribute(uint8_t fg, uint8_t bg) { return static_cast<uint8_t>(bg * 16 + fg); }

// Writes a zero-terminated text from (column, row) to the right. A byte 1-15 other than 8 is
// not shown: it sets the foreground to its value + 2 for the rest of the text, and the byte
// after it is written as a character whatever it is (only the terminating zero still ends the
// text). Writing stops at the end of the page.
void write_text_cells(int16_t column, int16_t row, const char* text, uint8_t fg, uint8_t bg);
// write_text_cells for `count` texts on consecutive rows.
void write_text_cell_lines(int16_t column, int16_t row, const char* const* lines, int16_t count, uint8_t fg,
                           uint8_t bg);
// A double-line frame on the border cells of the rectangle; the inside is not touched.
void draw_double_frame(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t fg, uint8_t bg);
// Fills the rectangle with blank cells (character 0) and shades a drop shadow: the two columns
// right of the box, one row lower, and the row below it from two columns in. Shadow cells off
// the screen are skipped.
void fill_box_with_shadow(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t fg, uint8_t bg);
// Light grey on black for `count` cells from (column, row), characters kept.
void shade_cells(int16_t column, int16_t row, int16_t count);
// One cell, if it is on the screen.
void put_text_cell(int16_t column, int16_t row, uint8_t character, uint8_t attribute);
