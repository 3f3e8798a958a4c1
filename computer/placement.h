// The computer player's decisions: where the falling piece should go, and the one move that
// brings it closer.
#pragma once
#include <cstdint>

inline constexpr int16_t MOVE_UP = 1;
inline constexpr int16_t MOVE_LEFT = 2;
inline constexpr int16_t MOVE_ROTATE = 3;
inline constexpr int16_t MOVE_RIGHT = 4;
inline constexpr int16_t MOVE_DROP = 5;
inline constexpr int16_t MOVE_NONE = 100;

// Sets computer.target_column / target_rotation for the falling piece (engine.piece_column,
// engine.piece_row, the kind and rotation given). An ordinary piece tries every rotation in
// every reference column from 14, dropped from row 5 in the snapshot, and takes the fewest holes,
// then the deepest resting reference row, then the first tried. The single block aims at the
// fullest column, the domino at the topmost filled cell. When nothing fits the targets stay.
// The piece's position is as it was afterwards.
void plan_placement(int16_t kind, int16_t rotation);

// The next move for the falling piece, asked again and again while it falls.
int16_t choose_move(int16_t kind, int16_t rotation);
