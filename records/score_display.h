// The best results on the menu screen and the live ranking beside the well, drawn with
// put_text on the page chosen by draw_page.
#pragma once
#include <cstdint>

// The eight entries from (column, row) down.
void draw_score_table(int16_t column, int16_t row);
// Nine lines from (column, row) down: the stored entries and the running game's line in its
// place.
void draw_live_ranking(int16_t column, int16_t row);
