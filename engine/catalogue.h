// The fourteen piece kinds and the generator.
#pragma once
#include <cstdint>

inline constexpr int KIND_COUNT = 14;
inline constexpr int MAX_PIECE_CELLS = 9;
// The kinds with names of their own: the two bonus pieces, the first of the shapes, the changing
// piece (it becomes the next kind when it turns) and the random shape.
enum NamedKind : int {
  SINGLE_BLOCK_KIND = 0,
  DOMINO_KIND = 1,
  FIRST_SHAPE_KIND = 2,
  CHANGING_KIND = 11,
  RANDOM_SHAPE_KIND = 13,
};

// A kind from 2 to 13 for the next piece, never engine.next_kind except through the
// demonstration's shortcut to kind 2. Kind 13 only from level 4 on; picking it rebuilds row 13
// of the catalogue.
uint16_t choose_kind(int16_t level);

// The catalogue: cells per kind; offsets per kind, rotation and cell (cell i of a piece at
// reference cell (c, r) is (c + cell_dx[kind][rot][i], r + cell_dy[kind][rot][i])); entry
// points per kind. Writable because the generator rebuilds kind 13 in place.
extern uint8_t cell_count[KIND_COUNT];
extern int8_t cell_dx[KIND_COUNT][4][MAX_PIECE_CELLS];
extern int8_t cell_dy[KIND_COUNT][4][MAX_PIECE_CELLS];
extern const uint8_t piece_points[KIND_COUNT];

// Puts the catalogue back as the program starts with it (kind 13 included).
void restore_catalogue();
