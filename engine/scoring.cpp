// Stands in for scoring and levels until they are written.
#include "engine/scoring.h"

void add_entry_points(int16_t) {}
void update_level() {}
void draw_bonus_credits() {}
void draw_statistics() {}
void demo_bonus_choice() {}
