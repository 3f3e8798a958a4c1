#include "computer/placement.h"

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

// The well's holes with a piece resting in it: what total_holes() counts once the piece is
// stamped, worked out from each column's first filled row and number of filled cells taken
// before the search. A column's holes are the rows from its first filled cell to the bottom less
// its filled cells, and only the columns under the piece change.
class HoleCount {
 public:
  HoleCount() {
    for (int c = 0; c < SNAPSHOT_COLUMNS; ++c) {
      top_[c] = SNAPSHOT_ROWS;
      for (int r = SNAPSHOT_ROWS - 1; r >= 0; --r) {
        if (computer.well_snapshot[r][c] == 0) continue;
        top_[c] = r;
        ++filled_[c];
      }
      total_ += holes(top_[c], filled_[c]);
    }
  }
  int16_t with_piece(int16_t column, int16_t row, int16_t kind, int16_t rotation) const {
    int top[SNAPSHOT_COLUMNS];
    int filled[SNAPSHOT_COLUMNS];
    unsigned touched = 0;
    int cells[MAX_PIECE_CELLS];  // snapshot cells already counted, as r * 16 + c
    int n = 0;
    for (int i = 0; i < cell_count[kind]; ++i) {
      const int c = column + cell_dx[kind][rotation][i] - WELL_LEFT_COLUMN;
      const int r = row + cell_dy[kind][rotation][i] - WELL_TOP_ROW;
      bool again = false;  // the random shape may repeat a cell
      for (int k = 0; k < n; ++k) again |= cells[k] == r * 16 + c;
      if (again) continue;
      cells[n++] = r * 16 + c;
      if (!(touched & (1u << c))) {
        top[c] = top_[c];
        filled[c] = filled_[c];
        touched |= 1u << c;
      }
      if (r < top[c]) top[c] = r;
      ++filled[c];
    }
    int total = total_;
    for (int c = 0; c < SNAPSHOT_COLUMNS; ++c)
      if (touched & (1u << c)) total += holes(top[c], filled[c]) - holes(top_[c], filled_[c]);
    return static_cast<int16_t>(total);
  }

 private:
  static int holes(int top, int filled) { return SNAPSHOT_ROWS - top - filled; }

  int top_[SNAPSHOT_COLUMNS] = {};
  int filled_[SNAPSHOT_COLUMNS] = {};
  int total_ = 0;
};

void search_ordinary(int16_t kind) {
  Candidates list;  // lives on the stack; filled only as far as used
  const HoleCount hole_count;
  int16_t best_holes = 400;
  engine.piece_row = SEARCH_ROW;
  for (int16_t r = 0; r < 4; ++r) {
    for (int16_t c = FIRST_COLUMN; c < FIRST_COLUMN + 10; ++c) {
      int16_t rest = 0;
      int16_t holes = NO_FIT_HOLES;
      if (snapshot_fits(c, SEARCH_ROW, kind, r)) {
        engine.piece_column = c;
        rest = drop_in_snapshot(kind, r);
        holes = hole_count.with_piece(c, rest, kind, r);
        stamp_piece(c, rest, kind, r, 0);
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
  if (kind == 1) {
    find_top_cell();
    computer.target_rotation = 1;
    computer.target_column = computer.top_cell_column;
  } else if (kind == 0) {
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
  if (kind == 1 && engine.piece_row - 1 > computer.top_cell_row) return MOVE_UP;
  if (kind != 1 && read_tick_count() == computer.row_tick_stamp) return MOVE_NONE;
  if (engine.piece_row < SEARCH_ROW) return MOVE_NONE;
  // The changing piece may have become another kind at its last turn.
  if (engine.morph_on_rotate) plan_placement(kind, rotation);
  if (computer.target_rotation != rotation) return MOVE_ROTATE;
  if (engine.piece_column > computer.target_column) return MOVE_LEFT;
  if (engine.piece_column < computer.target_column) return MOVE_RIGHT;
  if (kind <= 1) {
    // The stack may have changed under a bonus piece, which cuts through it.
    plan_placement(kind, rotation);
    return MOVE_NONE;
  }
  return MOVE_DROP;
}
