#include "computer/snapshot.h"

#include "computer/computer_state.h"
#include "engine/catalogue.h"
#include "engine/engine_state.h"
#include "engine/well.h"
#include "machine/graphics_library.h"

namespace {

auto& grid() { return computer.well_snapshot; }

}  // namespace

void take_well_snapshot() {
  for (int r = 0; r < SNAPSHOT_ROWS; ++r)
    for (int c = 0; c < SNAPSHOT_COLUMNS; ++c)
      grid()[r][c] = gfx::getpixel(sample_x(WELL_LEFT_COLUMN + c), sample_y(WELL_TOP_ROW + r)) == EMPTY_COLOUR ? 0 : 1;
}

int16_t column_holes(int16_t c) {
  int r = 0;
  while (r < SNAPSHOT_ROWS && grid()[r][c] == 0) ++r;
  int16_t holes = 0;
  for (; r < SNAPSHOT_ROWS; ++r) holes = static_cast<int16_t>(holes + (grid()[r][c] == 0));
  return holes;
}

int16_t total_holes() {
  int16_t holes = 0;
  for (int16_t c = 0; c < SNAPSHOT_COLUMNS; ++c) holes = static_cast<int16_t>(holes + column_holes(c));
  return holes;
}

int16_t find_top_cell() {
  for (int r = 0; r < SNAPSHOT_ROWS; ++r) {
    for (int c = 0; c < SNAPSHOT_COLUMNS; ++c) {
      if (grid()[r][c] != 0) {
        computer.top_cell_column = static_cast<int16_t>(c + WELL_LEFT_COLUMN);
        computer.top_cell_row = static_cast<int16_t>(r + WELL_TOP_ROW);
        return static_cast<int16_t>(SNAPSHOT_ROWS - r);
      }
    }
  }
  return 0;
}

int16_t fullest_column() {
  int best = 0;
  int best_count = 0;
  for (int c = 0; c < SNAPSHOT_COLUMNS; ++c) {
    int count = 0;
    for (int r = 0; r < SNAPSHOT_ROWS; ++r) count += grid()[r][c];
    if (count > best_count) {
      best = c;
      best_count = count;
    }
  }
  return static_cast<int16_t>(best + WELL_LEFT_COLUMN - 1);
}

int16_t snapshot_fits(int16_t column, int16_t row, int16_t kind, int16_t rotation) {
  // The planner's inner loop: the cells' offsets read once, the grid bounds as one unsigned test.
  const int8_t* dx = cell_dx[kind][rotation];
  const int8_t* dy = cell_dy[kind][rotation];
  const int c0 = column - WELL_LEFT_COLUMN;
  const int r0 = row - WELL_TOP_ROW;
  for (int i = 0, n = cell_count[kind]; i < n; ++i) {
    const auto c = static_cast<unsigned>(c0 + dx[i]);
    const auto r = static_cast<unsigned>(r0 + dy[i]);
    if (c >= SNAPSHOT_COLUMNS || r >= SNAPSHOT_ROWS || grid()[r][c] != 0) return 0;
  }
  return 1;
}

void stamp_piece(int16_t column, int16_t row, int16_t kind, int16_t rotation, int16_t filled) {
  const int8_t* dx = cell_dx[kind][rotation];
  const int8_t* dy = cell_dy[kind][rotation];
  const uint8_t flag = filled != 0 ? 1 : 0;
  for (int i = 0, n = cell_count[kind]; i < n; ++i) {
    const auto c = static_cast<unsigned>(column - WELL_LEFT_COLUMN + dx[i]);
    const auto r = static_cast<unsigned>(row - WELL_TOP_ROW + dy[i]);
    if (c < SNAPSHOT_COLUMNS && r < SNAPSHOT_ROWS) grid()[r][c] = flag;
  }
}

int16_t drop_in_snapshot(int16_t kind, int16_t rotation) {
  const int16_t column = engine.piece_column;
  const int16_t row = engine.piece_row;
  // Moving down a row at a time while the piece fits is the same as moving it down as far as
  // the shortest free run under any of its cells; that is found with one scan per cell.
  int fall = -1;  // does not fit where it starts: it rests one row higher
  if (snapshot_fits(column, row, kind, rotation)) {
    fall = SNAPSHOT_ROWS;
    for (int i = 0; i < cell_count[kind] && fall > 0; ++i) {
      const int c = column + cell_dx[kind][rotation][i] - WELL_LEFT_COLUMN;
      const int r = row + cell_dy[kind][rotation][i] - WELL_TOP_ROW;
      int free = 0;
      while (free < fall && r + free + 1 < SNAPSHOT_ROWS && grid()[r + free + 1][c] == 0) ++free;
      fall = free;
    }
  }
  const auto rest = static_cast<int16_t>(row + fall);
  stamp_piece(column, rest, kind, rotation, 1);
  return rest;
}
