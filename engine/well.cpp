/*
 * Draws the falling piece and tests it against blocks that are kept as pixels. A move erases on
 * page 1, asks piece_fits there and shows the piece again, after which both pages agree around it.
 */
#include "engine/well.h"

#include "display/blocks.h"
#include "display/pages.h"
#include "engine/catalogue.h"
#include "engine/engine_state.h"
#include "machine/graphics_library.h"

PieceRect piece_rect(int16_t column, int16_t row) {
  PieceRect r{static_cast<int16_t>(2 * (column - 1)), static_cast<int16_t>(12 * (row - 2)), 12, 84};
  if (r.y < 0) {
    r.h = static_cast<int16_t>(r.h + r.y);
    r.y = 0;
  }
  return r;
}

void draw_empty_well() {
  gfx::setfillstyle(gfx::SOLID_FILL, EMPTY_COLOUR);
  gfx::bar(239, 48, 399, 288);
  gfx::setcolor(0);
  for (int c = WELL_LEFT_COLUMN; c <= WELL_RIGHT_COLUMN + 1; ++c) gfx::line(16 * c - 1, 48, 16 * c - 1, 288);
  for (int r = WELL_TOP_ROW; r <= WELL_BOTTOM_ROW + 1; ++r) gfx::line(240, 12 * r, 399, 12 * r);
}

void draw_piece(int16_t column, int16_t row, int16_t kind, int16_t rotation, int16_t show) {
  display.draw_page = 1;
  const PieceRect rect = piece_rect(column, row);
  // Page 1 is first brought level with the screen, so the erased copy includes whatever was
  // changed on page 0 alone.
  if (show == 0) copy_rect_0_to_1(rect.x, rect.y, rect.w, rect.h);
  const uint8_t* pattern = block_pattern(show != 0 ? engine.current_colour : EMPTY_CELL_PATTERN);
  for (int i = 0; i < cell_count[kind]; ++i) {
    const auto c = static_cast<int16_t>(column + cell_dx[kind][rotation][i]);
    const auto r = static_cast<int16_t>(row + cell_dy[kind][rotation][i]);
    draw_block(cell_x(c), cell_y(r), pattern);
  }
  display.draw_page = 0;
  if (show != 0) copy_rect_1_to_0(rect.x, rect.y, rect.w, rect.h);
}

int16_t piece_fits(int16_t column, int16_t row, int16_t kind, int16_t rotation) {
  gfx::setactivepage(1);
  int16_t fits = 1;
  for (int i = 0; i < cell_count[kind] && fits; ++i) {
    const int x = sample_x(column + cell_dx[kind][rotation][i]);
    const int y = sample_y(row + cell_dy[kind][rotation][i]);
    // Sample points lie well inside their cells, so these limits separate them: column 24 samples
    // x 388 and passes, column 25 samples 404 and fails; row 23 samples y 281 and passes, row 24
    // samples 293 and fails.
    if (x < 240 || x > 400 || y < 48 || y > 288) fits = 0;
    else if (kind >= FIRST_SHAPE_KIND && gfx::getpixel(x, y) != EMPTY_COLOUR) fits = 0;
  }
  gfx::setactivepage(0);
  return fits;
}

int16_t row_is_full(int16_t row) {
  for (int c = WELL_LEFT_COLUMN; c <= WELL_RIGHT_COLUMN; ++c) {
    if (gfx::getpixel(sample_x(c), sample_y(row)) == EMPTY_COLOUR) return 0;
  }
  return 1;
}

int16_t row_is_empty(int16_t row) {
  for (int c = WELL_LEFT_COLUMN; c <= WELL_RIGHT_COLUMN; ++c) {
    if (gfx::getpixel(sample_x(c) + 1, sample_y(row)) != EMPTY_COLOUR) return 0;
  }
  return 1;
}
