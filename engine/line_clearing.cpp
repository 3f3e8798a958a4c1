#include "engine/line_clearing.h"

#include "display/blocks.h"
#include "display/pages.h"
#include "engine/engine_state.h"
#include "engine/well.h"
#include "machine/graphics_library.h"
#include "machine/runtime.h"
#include "sound/effects.h"

namespace {

constexpr uint32_t FLASH_WAIT_MS = 300;
constexpr int16_t POINTS_PER_ROW = 10;

void add_points(int16_t points) {
  engine.score += static_cast<uint32_t>(points);
  engine.bonus_points = static_cast<int16_t>(engine.bonus_points + points);
}

// No block in the row, read at the sample point that row_is_full and piece_fits use. Not
// row_is_empty, which takes domino cells (pattern 1) for empty: with a domino cell topping the
// stack the move would start below it, leaving a copy of that cell behind, and a bottom row of
// dominoes would not move at all and pay out again at every landing.
bool row_holds_no_block(int16_t row) {
  for (int c = WELL_LEFT_COLUMN; c <= WELL_RIGHT_COLUMN; ++c)
    if (gfx::getpixel(sample_x(c), sample_y(row)) != EMPTY_COLOUR) return false;
  return true;
}

void paint_row(int16_t row, int pattern) {
  for (int16_t c = WELL_LEFT_COLUMN; c <= WELL_RIGHT_COLUMN; ++c)
    draw_block(cell_x(c), cell_y(row), block_pattern(pattern));
}

}  // namespace

void flash_row(int16_t row) { paint_row(row, 1); }

void clear_full_rows() {
  bool cleared = false;
  int16_t n = 0;

  // The top of the stack (row 4 is not looked at): everything from the row above it down is
  // what moves when a row vanishes.
  int16_t t = WELL_TOP_ROW + 1;
  while (row_holds_no_block(t)) ++t;
  const auto top_y = static_cast<int16_t>(12 * (t - 1));

  copy_rect_0_to_1(WELL_BYTE_COLUMN, WELL_TOP_LINE, WELL_BYTES, WELL_LINES);
  // Rows are found on page 0, which keeps its rows apart from the flash, and removed on page 1:
  // the rows below a removed one keep their numbers, so the scan goes straight on.
  for (int16_t r = WELL_TOP_ROW; r <= WELL_BOTTOM_ROW; ++r) {
    if (!row_is_full(r)) continue;
    ++engine.rows_cleared;
    ++n;
    flash_row(r);
    add_points(POINTS_PER_ROW);
    shift_rect_1(WELL_BYTE_COLUMN, top_y, WELL_BYTES, static_cast<int16_t>(12 * r - top_y), WELL_BYTE_COLUMN,
                 static_cast<int16_t>(top_y + 12));
    if (!cleared) {
      // Row 4 has nothing above it to come down: it becomes empty.
      cleared = true;
      display.draw_page = 1;
      paint_row(WELL_TOP_ROW, EMPTY_CELL_PATTERN);
      display.draw_page = 0;
    }
  }
  pc::delay_ms(FLASH_WAIT_MS);
  copy_rect_1_to_0(WELL_BYTE_COLUMN, WELL_TOP_LINE, WELL_BYTES, WELL_LINES);
  if (cleared) line_clear_sound();

  const int16_t m = n > 4 ? 5 : n;
  add_points(static_cast<int16_t>((engine.level + 1) * m * m * m));
}
