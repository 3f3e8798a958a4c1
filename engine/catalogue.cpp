// Stands in for the catalogue and the generator: always the square.
#include "engine/catalogue.h"

uint16_t choose_kind(int16_t) { return 6; }

uint8_t cell_count[14] = {};
int8_t cell_dx[14][4][9] = {};
int8_t cell_dy[14][4][9] = {};
const uint8_t piece_points[14] = {0, 0, 1, 2, 2, 2, 1, 1, 1, 4, 4, 5, 5, 10};
