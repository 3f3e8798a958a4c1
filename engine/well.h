// The well on the screen (its geometry in engine/well_geometry.h): page 1 is the copy the
// tests read; page 0, shown, mirrors it.
#pragma once
#include <cstdint>

#include "engine/well_geometry.h"

// The rectangle around a piece that moves carry to the screen: cell columns column-1 to
// column+4 and cell rows row-2 to row+4, the reach of every kind's cells plus one cell of
// motion in any direction. Lines above the top of the screen (the preview's) are left out.
struct PieceRect {
  int16_t x, y, w, h;
};
PieceRect piece_rect(int16_t column, int16_t row);

// Paints the empty well, with its grid lines, on the graphics library's active page.
void draw_empty_well();
// show 1: paints the piece with pattern engine.current_colour on page 1 and copies the 96x84
// rectangle around it to page 0. show 0: erases it from page 1 only.
void draw_piece(int16_t column, int16_t row, int16_t kind, int16_t rotation, int16_t show);
// 1 if every cell lies in the well and, for kinds 2-13, is empty on page 1. Kinds 0 and 1 pass
// through blocks. Leaves page 0 as the library's active page.
int16_t piece_fits(int16_t column, int16_t row, int16_t kind, int16_t rotation);
// Tests of a row on the library's active page. row_is_empty samples one pixel further right
// than the other tests, where pattern 1 has the empty colour.
int16_t row_is_full(int16_t row);
int16_t row_is_empty(int16_t row);
