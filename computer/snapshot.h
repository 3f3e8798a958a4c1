// The computer player's copy of the well and the questions it asks of it. The well exists only
// as pixels, so every plan first copies it into computer.well_snapshot and reasons on that grid.
#pragma once
#include <cstdint>

// Reads the 200 cells' sample pixels from the graphics library's active page (the shown page 0
// at every call: it holds the same well as page 1 plus the falling piece).
void take_well_snapshot();
// Empty cells below the first filled cell of snapshot column c (0 for an empty column).
int16_t column_holes(int16_t c);
int16_t total_holes();
// Stack height in rows, 0 for an empty well. Records the topmost filled cell (rows from the
// top, each row from the left) in computer.top_cell_column / top_cell_row; an empty well leaves
// them as they were.
int16_t find_top_cell();
// The reference column that puts the single block (cell offset +1) into the column with the
// most filled cells, the leftmost of equals; 14 for an empty well.
int16_t fullest_column();
// 1 if every cell of the piece at the reference position lies in the grid on an empty cell.
int16_t snapshot_fits(int16_t column, int16_t row, int16_t kind, int16_t rotation);
// Sets the piece's cells to 1 (filled != 0) or 0. Cells outside the grid are left alone.
void stamp_piece(int16_t column, int16_t row, int16_t kind, int16_t rotation, int16_t filled);
// Lets the piece fall at engine.piece_column from engine.piece_row while it fits, stamps it
// where it rests and returns that reference row.
int16_t drop_in_snapshot(int16_t kind, int16_t rotation);
