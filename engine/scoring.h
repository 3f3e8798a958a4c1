// Points, the level rise, bonus credits, and the small displays that show them.
#pragma once
#include <cstdint>

void add_entry_points(int16_t kind);
void update_level();
void draw_bonus_credits();
void draw_statistics();
void demo_bonus_choice();
