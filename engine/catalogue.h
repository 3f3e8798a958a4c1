// The fourteen piece kinds and the generator.
#pragma once
#include <cstdint>

uint16_t choose_kind(int16_t level);

// The catalogue: cells per kind, offsets per kind, rotation and cell, entry points per kind.
extern uint8_t cell_count[14];
extern int8_t cell_dx[14][4][9];
extern int8_t cell_dy[14][4][9];
extern const uint8_t piece_points[14];
