#include "engine/special_pieces.h"

#include "display/blocks.h"
#include "display/pages.h"
#include "engine/engine_state.h"
#include "machine/graphics_library.h"
#include "machine/runtime.h"
#include "sound/sound_state.h"
#include "sound/speaker.h"

namespace {

constexpr int16_t WELL_FIRST_COLUMN = 15;
constexpr int16_t WELL_COLUMNS = 10;
constexpr int16_t CELL_WIDTH = 16;
constexpr int16_t CELL_HEIGHT = 12;
constexpr int16_t TOP_ROW_Y = 48;       // the grid line above row 4
constexpr int16_t WELL_BOTTOM_Y = 288;  // the grid line below row 23
constexpr unsigned EMPTY_CELL_COLOUR = 8;
constexpr int16_t SAMPLE_OFFSET = 5;  // the sample pixel lies 5 pixels into the cell from its grid lines
constexpr uint32_t COLLAPSE_STEP_MS = 3;
constexpr int RUBBLE_ROWS_PER_STEP = 3;
constexpr int RUBBLE_DRAWS_PER_ROW = 7;
constexpr int16_t BOTTOM_ROW = 23;

bool cell_is_empty(int16_t grid_x, int16_t grid_y) {
  return gfx::getpixel(grid_x + SAMPLE_OFFSET, grid_y + SAMPLE_OFFSET) == EMPTY_CELL_COLOUR;
}

}  // namespace

void collapse_columns() {
  // Row 4 is erased, not collapsed: blocks left there by the stack are lost.
  for (int16_t c = 0; c < WELL_COLUMNS; ++c)
    draw_block(static_cast<int16_t>(CELL_WIDTH * (WELL_FIRST_COLUMN + c)), TOP_ROW_Y + 1,
               block_pattern(EMPTY_CELL_PATTERN));
  for (int16_t i = 0; i < WELL_COLUMNS / 2; ++i) {
    collapse_column(i);
    collapse_column(static_cast<int16_t>(WELL_COLUMNS - 1 - i));
  }
}

void collapse_column(int16_t c) {
  const auto x = static_cast<int16_t>(CELL_WIDTH * (c + WELL_FIRST_COLUMN) - 1);  // the left grid line
  const auto byte_column = static_cast<int16_t>(2 * (c + WELL_FIRST_COLUMN));
  int16_t top = TOP_ROW_Y;
  while (cell_is_empty(x, top) && top < WELL_BOTTOM_Y) top = static_cast<int16_t>(top + CELL_HEIGHT);
  for (auto probe = static_cast<int16_t>(top + CELL_HEIGHT); probe < WELL_BOTTOM_Y;
       probe = static_cast<int16_t>(probe + CELL_HEIGHT)) {
    if (!cell_is_empty(x, probe)) continue;
    // Everything from the empty cell above the top block down to the probe moves one row down,
    // over the empty cell.
    shift_rect_0(byte_column, static_cast<int16_t>(top - CELL_HEIGHT), 2,
                 static_cast<int16_t>(probe - top + CELL_HEIGHT), byte_column, top);
    if (sound.sound_on) speaker_tone(static_cast<uint16_t>(2000 + pc::random_number() % 10000));
    pc::delay_ms(COLLAPSE_STEP_MS);
    top = static_cast<int16_t>(top + CELL_HEIGHT);
  }
  speaker_off();
}

void lay_rubble() {
  display.draw_page = 1;
  copy_rect_0_to_1(30, 0, 50, 300);
  for (int k = 0; k < RUBBLE_ROWS_PER_STEP * engine.rubble_height_option; ++k) {
    for (int draw = 0; draw < RUBBLE_DRAWS_PER_ROW; ++draw) {
      const int pattern = pc::random_number() % 12 + 2;  // drawn before the column
      const int column = pc::random_number() % WELL_COLUMNS;
      draw_block(static_cast<int16_t>(CELL_WIDTH * (WELL_FIRST_COLUMN + column)),
                 static_cast<int16_t>(CELL_HEIGHT * (BOTTOM_ROW - k) + 1), block_pattern(pattern));
    }
  }
  copy_rect_1_to_0(30, 0, 50, 300);
  display.draw_page = 0;
}
