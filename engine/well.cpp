// Stands in for the well until it is written: every piece fits.
#include "engine/well.h"

void draw_empty_well() {}
void draw_piece(int16_t, int16_t, int16_t, int16_t, int16_t) {}
int16_t piece_fits(int16_t, int16_t, int16_t, int16_t) { return 1; }
int16_t row_is_full(int16_t) { return 0; }
int16_t row_is_empty(int16_t) { return 1; }
