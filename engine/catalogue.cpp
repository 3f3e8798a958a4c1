/*
 * Keeps a constant table of piece shapes and a writable copy of it that the rest of the program
 * reads. A static object copies the table over once before main, and restore_catalogue repeats the
 * copy on demand. The generator draws a kind by chance, level and demonstration mode; when it
 * settles on the random shape, it overwrites that kind's row in the writable copy, so the row
 * holds one random figure at a time.
 */
#include "engine/catalogue.h"

#include "common/program_state.h"
#include "engine/engine_state.h"
#include "machine/runtime.h"

namespace {

struct Offset {
  int8_t dx;
  int8_t dy;
};

// Only the first `cells` entries of each rotation belong to the piece. Entries left out of the
// table are zero-filled and look like a cell at (0, 0), so a loop over a piece must stop at the
// count.
struct KindShape {
  uint8_t cells;
  uint8_t points;
  Offset rotations[4][MAX_PIECE_CELLS];
};

// The kinds as (dx, dy) offsets from the reference cell, x to the right and y downwards, in
// the order the cells are drawn. From one rotation to the next every kind but 11 turns a
// quarter turn counter-clockwise on the screen; kind 11 has four different figures instead.
// clang-format off
constexpr KindShape catalogue_shapes[KIND_COUNT] = {
    {1, 0, {
        {{1, 0}},
        {{1, 0}},
        {{1, 0}},
        {{1, 0}},
    }},  // 0
    {2, 0, {
        {{0, 0}, {1, 0}},
        {{0, -1}, {0, 0}},
        {{0, 0}, {1, 0}},
        {{0, -1}, {0, 0}},
    }},  // 1
    {3, 1, {
        {{0, 0}, {1, 0}, {2, 0}},
        {{1, -1}, {1, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {2, 0}},
        {{1, -1}, {1, 0}, {1, 1}},
    }},  // 2
    {3, 2, {
        {{0, 0}, {1, 0}, {1, 1}},
        {{1, 0}, {2, 0}, {1, 1}},
        {{1, -1}, {1, 0}, {2, 0}},
        {{0, 0}, {1, 0}, {1, -1}},
    }},  // 3
    {4, 2, {
        {{0, 0}, {1, 0}, {2, 0}, {2, 1}},
        {{0, 1}, {0, 0}, {0, -1}, {1, -1}},
        {{0, 0}, {0, 1}, {1, 1}, {2, 1}},
        {{2, -1}, {2, 0}, {2, 1}, {1, 1}},
    }},  // 4
    {4, 2, {
        {{0, 1}, {1, 1}, {2, 1}, {2, 0}},
        {{1, -1}, {2, -1}, {2, 0}, {2, 1}},
        {{0, 1}, {0, 0}, {1, 0}, {2, 0}},
        {{0, -1}, {0, 0}, {0, 1}, {1, 1}},
    }},  // 5
    {4, 1, {
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
    }},  // 6
    {4, 1, {
        {{0, 0}, {1, 0}, {2, 0}, {1, 1}},
        {{1, 0}, {1, 1}, {1, 2}, {2, 1}},
        {{1, 0}, {0, 1}, {1, 1}, {2, 1}},
        {{1, 0}, {0, 1}, {1, 1}, {1, 2}},
    }},  // 7
    {4, 1, {
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
        {{1, -1}, {1, 0}, {1, 1}, {1, 2}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
        {{1, -1}, {1, 0}, {1, 1}, {1, 2}},
    }},  // 8
    {4, 4, {
        {{1, 0}, {2, 0}, {2, 1}, {3, 1}},
        {{2, 0}, {2, 1}, {1, 1}, {1, 2}},
        {{1, 0}, {2, 0}, {2, 1}, {3, 1}},
        {{2, 0}, {2, 1}, {1, 1}, {1, 2}},
    }},  // 9
    {4, 4, {
        {{1, 1}, {2, 1}, {2, 0}, {3, 0}},
        {{1, 0}, {1, 1}, {2, 1}, {2, 2}},
        {{1, 1}, {2, 1}, {2, 0}, {3, 0}},
        {{1, 0}, {1, 1}, {2, 1}, {2, 2}},
    }},  // 10
    {4, 5, {
        {{0, 0}, {1, 0}, {1, 1}, {2, 1}},
        {{0, 0}, {1, 1}, {2, 1}, {2, 0}},
        {{0, 0}, {1, 0}, {2, 0}, {2, 1}},
        {{0, 0}, {1, 0}, {2, 0}, {1, 1}},
    }},  // 11
    {5, 5, {
        {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {1, 2}},
        {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}},
        {{1, 0}, {1, 1}, {0, 2}, {1, 2}, {2, 2}},
        {{0, 1}, {1, 1}, {2, 0}, {2, 1}, {2, 2}},
    }},  // 12
    {9, 10, {  // 13: the random shape, rebuilt by the generator every time it is picked
        {{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    }},
};
// clang-format on

constexpr uint8_t points_of(int kind) { return catalogue_shapes[kind].points; }

// n random cells of a 3x3 box; each further rotation is the quarter turn (x, y) -> (y, 2 - x).
void build_random_shape() {
  // Gives 2 to 9 cells, the upper end being exactly MAX_PIECE_CELLS.
  const auto n = static_cast<uint8_t>(pc::random_number() % 8 + 2);
  cell_count[RANDOM_SHAPE_KIND] = n;
  for (int i = 0; i < n; ++i) {
    // Cells are drawn independently, so two may coincide or lie apart, and the figure can show
    // fewer than n squares.
    cell_dx[RANDOM_SHAPE_KIND][0][i] = static_cast<int8_t>(pc::random_number() % 3);
    cell_dy[RANDOM_SHAPE_KIND][0][i] = static_cast<int8_t>(pc::random_number() % 3);
    // Each rotation is computed from the one before, so r must ascend. A cell at (0, 0) goes to
    // (0, 2), (2, 2) and then (2, 0), never leaving the box.
    for (int r = 1; r < 4; ++r) {
      cell_dx[RANDOM_SHAPE_KIND][r][i] = cell_dy[RANDOM_SHAPE_KIND][r - 1][i];
      cell_dy[RANDOM_SHAPE_KIND][r][i] = static_cast<int8_t>(2 - cell_dx[RANDOM_SHAPE_KIND][r - 1][i]);
    }
  }
}

// Fills the writable arrays during static initialisation; a static initialiser in another source
// file may run earlier and would still find zeros.
struct CatalogueLoader {
  CatalogueLoader() { restore_catalogue(); }
};

}  // namespace

uint8_t cell_count[KIND_COUNT] = {};
int8_t cell_dx[KIND_COUNT][4][MAX_PIECE_CELLS] = {};
int8_t cell_dy[KIND_COUNT][4][MAX_PIECE_CELLS] = {};
// Computed at compile time, so it needs no loader. A new kind needs its entry here too, or its
// points silently become 0.
const uint8_t piece_points[KIND_COUNT] = {points_of(0),  points_of(1),  points_of(2),  points_of(3), points_of(4),
                                          points_of(5),  points_of(6),  points_of(7),  points_of(8), points_of(9),
                                          points_of(10), points_of(11), points_of(12), points_of(13)};

namespace {
const CatalogueLoader catalogue_loader;
}  // namespace

void restore_catalogue() {
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    const KindShape& shape = catalogue_shapes[kind];
    cell_count[kind] = shape.cells;
    for (int r = 0; r < 4; ++r) {
      // Copies all nine slots, not just the used ones, so nothing of a random figure survives in
      // row 13.
      for (int i = 0; i < MAX_PIECE_CELLS; ++i) {
        cell_dx[kind][r][i] = shape.rotations[r][i].dx;
        cell_dy[kind][r][i] = shape.rotations[r][i].dy;
      }
    }
  }
}

uint16_t choose_kind(int16_t level) {
  for (;;) {
    // The number is drawn before demo_mode is tested, so each pass uses one up in normal play as
    // well; swapping the operands would change the random sequence.
    if (pc::random_number() % 6 == 0 && program.demo_mode) return 2;
    int kind = level < 4 ? pc::random_number() % 13 : pc::random_number() % 14;
    // A draw of 0 or 1 is replaced by 3 to 12, so this second draw never yields kind 2 or 13.
    if (kind < 2) kind = pc::random_number() % 10 + 3;
    // A repeat starts over with fresh numbers. This comes before the rebuild, so a rejected 13
    // leaves the random figure already picked unchanged.
    if (kind == engine.next_kind) continue;
    if (kind == RANDOM_SHAPE_KIND) build_random_shape();
    return static_cast<uint16_t>(kind);
  }
}
