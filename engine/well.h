// The well on the screen. Fallen blocks exist only as pixels of the two pages: cell (c, r) is
// the 16x12 block at pixels 16c..16c+15, 12r+1..12r+12, and it is empty when its sample pixel
// (16c+4, 12r+5) has colour 8. Page 1 is the copy the tests read; page 0, shown, mirrors it.
#pragma once
#include <cstdint>

inline constexpr int16_t WELL_LEFT_COLUMN = 15;
inline constexpr int16_t WELL_RIGHT_COLUMN = 24;
inline constexpr int16_t WELL_TOP_ROW = 4;
inline constexpr int16_t WELL_BOTTOM_ROW = 23;
inline constexpr uint8_t EMPTY_COLOUR = 8;

// Pixel position of the block of cell (column, row), as draw_block takes it.
inline constexpr int16_t cell_x(int16_t column) { return static_cast<int16_t>(16 * column + 1); }
inline constexpr int16_t cell_y(int16_t row) { return static_cast<int16_t>(12 * row + 1); }

// The rectangle around a piece that moves carry to the screen: cell columns column-1 to
// column+4 and cell rows row-2 to row+4, the reach of every kind's cells plus one cell of
// motion in any direction. Lines above the top of the screen (the preview's) are left out.
struct PieceRect {
  int16_t x, y, w, h;
};
PieceRect piece_rect(int16_t column, int16_t row);

// Paints the empty well, with its grid lines, on the graphics library's active page.
void draw_empty_well();
// show 1: paints the piece with pattern program.current_colour on page 1 and copies the 96x84
// rectangle around it to page 0. show 0: erases it from page 1 only.
void draw_piece(int16_t column, int16_t row, int16_t kind, int16_t rotation, int16_t show);
// 1 if every cell lies in the well and, for kinds 2-13, is empty on page 1. Kinds 0 and 1 pass
// through blocks. Leaves page 0 as the library's active page.
int16_t piece_fits(int16_t column, int16_t row, int16_t kind, int16_t rotation);
// Tests of a row on the library's active page. row_is_empty samples one pixel further right
// than the other tests, where pattern 1 has the empty colour.
int16_t row_is_full(int16_t row);
int16_t row_is_empty(int16_t row);
