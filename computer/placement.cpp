#include "computer/placement.h"

#include <algorithm>

#include "common/bios_calls.h"
#include "computer/computer_state.h"
#include "computer/snapshot.h"
#include "engine/catalogue.h"
#include "engine/engine_state.h"
#include "engine/well.h"

namespace {

constexpr int16_t SEARCH_ROW = 5;       // trial drops start here, one row below the entry
constexpr int16_t FIRST_COLUMN = 14;    // reference columns 14..23 reach every well column
constexpr int16_t NO_FIT_HOLES = 1000;  // more than any count of holes (at most 190)
constexpr int CANDIDATE_ROOM = 100;

// The placements with the fewest holes so far, in trial order.
struct Candidates {
  int16_t column[CANDIDATE_ROOM];
  int16_t rotation[CANDIDATE_ROOM];
  int16_t rest_row[CANDIDATE_ROOM];
  int count = 0;

  void add(int16_t c, int16_t r, int16_t row) {
    column[count] = c;
    rotation[count] = r;
    rest_row[count] = row;
    ++count;
  }
};

// One rotation of the piece in snapshot terms: its cells with the repeats of the random shape
// left out, and for each column it covers, its topmost cell and how many cells it has there.
struct Shape {
  int cells = 0;
  int dx[MAX_PIECE_CELLS] = {};
  int dy[MAX_PIECE_CELLS] = {};
  int columns = 0;
  int column_dx[MAX_PIECE_CELLS] = {};
  int column_top_dy[MAX_PIECE_CELLS] = {};
  int column_cells[MAX_PIECE_CELLS] = {};

  Shape(int16_t kind, int16_t rotation) {
    for (int i = 0; i < cell_count[kind]; ++i) {
      const int x = cell_dx[kind][rotation][i];
      const int y = cell_dy[kind][rotation][i];
      bool again = false;
      for (int k = 0; k < cells; ++k) again |= dx[k] == x && dy[k] == y;
      if (again) continue;
      dx[cells] = x;
      dy[cells] = y;
      ++cells;
      int k = 0;
      while (k < columns && column_dx[k] != x) ++k;
      if (k == columns) {
        column_dx[columns] = x;
        column_top_dy[columns] = y;
        ++columns;
      }
      if (y < column_top_dy[k]) column_top_dy[k] = y;
      ++column_cells[k];
    }
  }
};

// What the search needs to know of the snapshot, worked out once per plan, so that a trial drop
// is a look-up per cell and its hole count a sum over the columns the piece covers: for every
// cell, the first filled row at or below it in its column; for every column, its first filled row
// and its number of filled cells. A column's holes are the rows from its first filled cell to the
// bottom less its filled cells; a piece at rest changes only the columns it covers. The snapshot
// itself is left as it is.
class WellProfile {
 public:
  WellProfile() {
    const auto& grid = computer.well_snapshot;
    for (int c = 0; c < SNAPSHOT_COLUMNS; ++c) {
      int next = SNAPSHOT_ROWS;
      next_filled_[SNAPSHOT_ROWS][c] = static_cast<int8_t>(next);
      for (int r = SNAPSHOT_ROWS - 1; r >= 0; --r) {
        if (grid[r][c] != 0) {
          next = r;
          ++filled_[c];
        }
        next_filled_[r][c] = static_cast<int8_t>(next);
      }
      top_[c] = next;
      total_ += SNAPSHOT_ROWS - top_[c] - filled_[c];
    }
  }
  // Whether the piece fits with its reference cell at snapshot column c, row r.
  bool fits(const Shape& s, int c, int r) const {
    for (int i = 0; i < s.cells; ++i) {
      const auto x = static_cast<unsigned>(c + s.dx[i]);
      const auto y = static_cast<unsigned>(r + s.dy[i]);
      if (x >= SNAPSHOT_COLUMNS || y >= SNAPSHOT_ROWS || next_filled_[y][x] == static_cast<int8_t>(y)) return false;
    }
    return true;
  }
  // The snapshot row where the piece, fitting at (c, r), comes to rest when let fall.
  int rest_row(const Shape& s, int c, int r) const {
    int fall = SNAPSHOT_ROWS;
    for (int i = 0; i < s.cells; ++i) {
      const int y = r + s.dy[i];
      fall = std::min(fall, next_filled_[y + 1][c + s.dx[i]] - 1 - y);
    }
    return r + fall;
  }
  // The snapshot's holes with the piece at rest at (c, r).
  int16_t holes_with(const Shape& s, int c, int r) const {
    int total = total_;
    for (int k = 0; k < s.columns; ++k) {
      const int x = c + s.column_dx[k];
      const int top = std::min(top_[x], r + s.column_top_dy[k]);
      total += top_[x] - top - s.column_cells[k];
    }
    return static_cast<int16_t>(total);
  }

 private:
  int8_t next_filled_[SNAPSHOT_ROWS + 1][SNAPSHOT_COLUMNS] = {};
  int top_[SNAPSHOT_COLUMNS] = {};
  int filled_[SNAPSHOT_COLUMNS] = {};
  int total_ = 0;
};

// Every rotation in every reference column from 14, each let fall from row 5 as
// drop_in_snapshot would and its holes counted as total_holes would with it stamped there.
void search_ordinary(int16_t kind) {
  Candidates list;  // lives on the stack; filled only as far as used
  const WellProfile well;
  int16_t best_holes = 400;
  engine.piece_row = SEARCH_ROW;
  for (int16_t r = 0; r < 4; ++r) {
    const Shape shape(kind, r);
    for (int16_t c = FIRST_COLUMN; c < FIRST_COLUMN + 10; ++c) {
      const int sc = c - WELL_LEFT_COLUMN;
      int16_t rest = 0;
      int16_t holes = NO_FIT_HOLES;
      if (well.fits(shape, sc, SEARCH_ROW - WELL_TOP_ROW)) {
        const int row = well.rest_row(shape, sc, SEARCH_ROW - WELL_TOP_ROW);
        rest = static_cast<int16_t>(row + WELL_TOP_ROW);
        holes = well.holes_with(shape, sc, row);
      }
      if (holes < best_holes) {
        list.count = 0;
        list.add(c, r, rest);
        best_holes = holes;
      } else if (holes == best_holes) {
        list.add(c, r, rest);
      }
    }
  }
  // The deepest resting reference row wins; of equals, the first tried.
  int16_t best_depth = 1;
  for (int i = 0; i < list.count; ++i) {
    if (list.rest_row[i] > best_depth) {
      computer.target_column = list.column[i];
      computer.target_rotation = list.rotation[i];
      best_depth = list.rest_row[i];
    }
  }
}

}  // namespace

void plan_placement(int16_t kind, int16_t rotation) {
  const int16_t column = engine.piece_column;
  const int16_t row = engine.piece_row;
  take_well_snapshot();
  stamp_piece(column, row, kind, rotation, 0);  // the piece is not part of the stack
  if (kind == DOMINO_KIND) {
    find_top_cell();
    computer.target_rotation = 1;
    computer.target_column = computer.top_cell_column;
  } else if (kind == SINGLE_BLOCK_KIND) {
    computer.target_rotation = 0;
    computer.target_column = fullest_column();
  } else {
    search_ordinary(kind);
  }
  engine.piece_column = column;
  engine.piece_row = row;
}

int16_t choose_move(int16_t kind, int16_t rotation) {
  // The domino is held just above the top of the stack: its upper cell (offset -1 when turned)
  // may not sink below the topmost filled cell.
  if (kind == DOMINO_KIND && engine.piece_row - 1 > computer.top_cell_row) return MOVE_UP;
  if (kind != DOMINO_KIND && read_tick_count() == computer.row_tick_stamp) return MOVE_NONE;
  if (engine.piece_row < SEARCH_ROW) return MOVE_NONE;
  // The changing piece may have become another kind at its last turn.
  if (engine.morph_on_rotate) plan_placement(kind, rotation);
  if (computer.target_rotation != rotation) return MOVE_ROTATE;
  if (engine.piece_column > computer.target_column) return MOVE_LEFT;
  if (engine.piece_column < computer.target_column) return MOVE_RIGHT;
  if (kind <= DOMINO_KIND) {
    // The stack may have changed under a bonus piece, which cuts through it.
    plan_placement(kind, rotation);
    return MOVE_NONE;
  }
  return MOVE_DROP;
}
