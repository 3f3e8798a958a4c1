// The demonstration game: the computer's fall of each piece, steered by the placement search,
// with the key it presses shown in the drawer.
#pragma once
#include <cstdint>

// The fall of one piece from row 4 at engine.piece_column, in place of the player's fall_piece:
// planned on entry, steered while it falls, then the landing and its work. Returns at once,
// the piece left where it was, when the viewer ends the demonstration.
void run_demo_piece(int16_t kind, int16_t rotation);
// One row's time with the computer's moves; returns the rotation and may change the kind (the
// changing piece). A key other than Esc, or the left mouse button, sets program.abort_requested.
int16_t demo_row_step(int16_t& kind, int16_t rotation);
