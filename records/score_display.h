// The best results on the menu screen and the live ranking beside the well.
#pragma once
#include <cstdint>

void draw_score_table(int16_t column, int16_t row);
void draw_live_ranking(int16_t column, int16_t row);
