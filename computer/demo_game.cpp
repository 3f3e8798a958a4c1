// Stands in for the demonstration game: the computer's piece falls like a person's.
#include "computer/demo_game.h"

#include "engine/falling_piece.h"

void open_key_panel() {}
void close_key_panel() {}
void draw_key_illustration(int16_t, int16_t, int16_t) {}
void run_demo_piece(int16_t kind, int16_t rotation) { fall_piece(kind, rotation); }
