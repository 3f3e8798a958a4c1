/*
 * Edits the well directly as pixels, since fallen blocks have no other record. The collapse slides
 * strips of page 0, one column at a time, so each step is seen, while rubble is built up on page 1
 * and appears in one copy.
 */
#include "engine/special_pieces.h"

#include "display/blocks.h"
#include "display/pages.h"
#include "engine/engine_state.h"
#include "engine/well_geometry.h"
#include "machine/graphics_library.h"
#include "machine/runtime.h"
#include "sound/sound_state.h"
#include "sound/speaker.h"

namespace {

constexpr uint32_t COLLAPSE_STEP_MS = 3;
constexpr int RUBBLE_ROWS_PER_STEP = 3;
constexpr int RUBBLE_DRAWS_PER_ROW = 7;

// Reads the library's active page, which must be page 0 here; piece_fits sets it back after its
// own test.
bool cell_is_empty(int16_t column, int16_t row) {
  return gfx::getpixel(sample_x(column), sample_y(row)) == EMPTY_COLOUR;
}

int16_t line_of(int row) { return static_cast<int16_t>(CELL_HEIGHT * row); }  // the grid line above the row

}  // namespace

void collapse_columns() {
  // Row 4 is erased, not collapsed: blocks left there by the stack are lost.
  for (int16_t c = 0; c < WELL_COLUMNS; ++c)
    draw_block(static_cast<int16_t>(CELL_WIDTH * (WELL_LEFT_COLUMN + c)), WELL_TOP_LINE + 1,
               block_pattern(EMPTY_CELL_PATTERN));
  for (int16_t i = 0; i < WELL_COLUMNS / 2; ++i) {
    collapse_column(i);
    collapse_column(static_cast<int16_t>(WELL_COLUMNS - 1 - i));
  }
}

void collapse_column(int16_t c) {
  const auto column = static_cast<int16_t>(c + WELL_LEFT_COLUMN);
  const auto byte_column = static_cast<int16_t>(2 * column);
  constexpr int16_t BELOW_THE_WELL = WELL_BOTTOM_ROW + 1;
  // Row 4 must already be empty, or the first move could pull in pixels from above the well. In an
  // empty column top ends at 24 and nothing moves.
  int16_t top = WELL_TOP_ROW;
  while (cell_is_empty(column, top) && top < BELOW_THE_WELL) ++top;
  for (auto probe = static_cast<int16_t>(top + 1); probe < BELOW_THE_WELL; ++probe) {
    if (!cell_is_empty(column, probe)) continue;
    // Everything from the empty cell above the top block down to the probe moves one row down,
    // over the empty cell.
    shift_rect_0(byte_column, line_of(top - 1), 2, line_of(probe - top + 1), byte_column, line_of(top));
    if (sound.sound_on) speaker_tone(static_cast<uint16_t>(2000 + pc::random_number() % 10000));
    pc::delay_ms(COLLAPSE_STEP_MS);
    // With the top block in row 20 and a gap in row 22, rows 19 to 21 have moved to rows 20 to 22,
    // so the top is now row 21.
    ++top;
  }
  speaker_off();
}

void lay_rubble(int16_t height) {
  display.draw_page = 1;
  copy_rect_0_to_1(30, 0, 50, 300);
  for (int k = 0; k < RUBBLE_ROWS_PER_STEP * height; ++k) {
    // Seven draws may hit a column twice, so at most seven of the ten cells fill and no rubble row
    // is laid full.
    for (int draw = 0; draw < RUBBLE_DRAWS_PER_ROW; ++draw) {
      const int pattern = pc::random_number() % 12 + 2;  // drawn before the column
      const int column = pc::random_number() % WELL_COLUMNS;
      draw_block(static_cast<int16_t>(CELL_WIDTH * (WELL_LEFT_COLUMN + column)),
                 static_cast<int16_t>(CELL_HEIGHT * (WELL_BOTTOM_ROW - k) + 1), block_pattern(pattern));
    }
  }
  copy_rect_1_to_0(30, 0, 50, 300);
  display.draw_page = 0;
}
