// The demonstration game: the drawer with the key pictures and the computer's fall.
#pragma once
#include <cstdint>

void open_key_panel();
void close_key_panel();
void draw_key_illustration(int16_t frame, int16_t x, int16_t y);
void run_demo_piece(int16_t kind, int16_t rotation);
