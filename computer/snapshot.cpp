#include "computer/snapshot.h"

#include "computer/computer_state.h"
#include "engine/catalogue.h"
#include "engine/engine_state.h"
#include "engine/well.h"
#include "platform/graphics_library.h"

namespace {

auto& grid() { return computer.well_snapshot; }

// Snapshot cell of cell i of a piece at a reference position; false when it is off the grid.
bool snapshot_cell(int16_t column, int16_t row, int16_t kind, int16_t rotation, int i, int& c, int& r) {
  c = column + cell_dx[kind][rotation][i] - WELL_LEFT_COLUMN;
  r = row + cell_dy[kind][rotation][i] - WELL_TOP_ROW;
  return c >= 0 && c < SNAPSHOT_COLUMNS && r >= 0 && r < SNAPSHOT_ROWS;
}

}  // namespace

void take_well_snapshot() {
  for (int r = 0; r < SNAPSHOT_ROWS; ++r)
    for (int c = 0; c < SNAPSHOT_COLUMNS; ++c)
      grid()[r][c] = gfx::getpixel(16 * c + 244, 12 * r + 53) == EMPTY_COLOUR ? 0 : 1;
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
  for (int i = 0; i < cell_count[kind]; ++i) {
    int c = 0;
    int r = 0;
    if (!snapshot_cell(column, row, kind, rotation, i, c, r) || grid()[r][c] != 0) return 0;
  }
  return 1;
}

void stamp_piece(int16_t column, int16_t row, int16_t kind, int16_t rotation, int16_t filled) {
  for (int i = 0; i < cell_count[kind]; ++i) {
    int c = 0;
    int r = 0;
    if (snapshot_cell(column, row, kind, rotation, i, c, r)) grid()[r][c] = filled != 0 ? 1 : 0;
  }
}

int16_t drop_in_snapshot(int16_t kind, int16_t rotation) {
  int16_t row = engine.piece_row;
  while (snapshot_fits(engine.piece_column, row, kind, rotation)) ++row;
  const auto rest = static_cast<int16_t>(row - 1);  // the last row at which it fitted
  stamp_piece(engine.piece_column, rest, kind, rotation, 1);
  return rest;
}
