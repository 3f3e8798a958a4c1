// The computer player's variables: its copy of the well, the placement it aims for, the tick
// stamp of the row the piece is in, and the wait before its next call for a bonus piece. One
// instance; every plan rewrites all but the wait.
#pragma once
#include <cstdint>

inline constexpr int SNAPSHOT_ROWS = 20;
inline constexpr int SNAPSHOT_COLUMNS = 10;

struct ComputerState {
  // Row r is well row r + 4, column c well column c + 15; 1 = filled, 0 = empty.
  uint8_t well_snapshot[SNAPSHOT_ROWS][SNAPSHOT_COLUMNS] = {};
  // Where the planner wants the piece: its reference column (cell coordinates) and rotation.
  int16_t target_column = 0;
  int16_t target_rotation = 0;
  // Cell coordinates of the topmost filled cell, as find_top_cell last found it.
  int16_t top_cell_column = 0;
  int16_t top_cell_row = 0;
  // read_tick_count when the current row began: no ordinary move during a row's first tick.
  uint16_t row_tick_stamp = 0;
  // Pieces to go before the next call for a bonus piece.
  uint8_t bonus_cooldown = 0;
};

extern ComputerState computer;
