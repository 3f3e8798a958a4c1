// The single block's column collapse and the rubble rows laid at the start of a game.
#pragma once
#include <cstdint>

// After a single block has landed, on the shown page 0: row 4 is emptied and every column's
// blocks drop to the bottom of the well, the columns from the walls inwards.
void collapse_columns();
// Column c (0-9, well column 15 + c) on page 0: one move per empty cell below its top block,
// each with a noise step when sound is on and a 3 ms wait.
void collapse_column(int16_t c);
// 3 rows of random blocks per step of the rubble option at the bottom of the well, composed on
// page 1 and brought to page 0.
void lay_rubble(int16_t height);
