// Stands in for the best-results display until the text routines exist.
#include "records/score_display.h"

void draw_score_table(int16_t, int16_t) {}
void draw_live_ranking(int16_t, int16_t) {}
