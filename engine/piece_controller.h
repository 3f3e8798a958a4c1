// The piece in play, moved the same way for the player and for the computer: its cell is
// engine.piece_column / engine.piece_row, and its kind can change when it turns (the changing
// piece). Every move erases the piece from page 1, makes the move when the piece fits there, and
// shows it again.
#pragma once
#include <cstdint>

struct PieceController {
  int16_t& kind;
  int16_t rotation;

  bool fits(int16_t column, int16_t row) const;
  void show() const;
  void erase() const;

  // One column left (d -1) or right (d +1).
  void shift(int16_t d);
  // One row up: the player's only below the top level, the computer's at every level.
  void lift(bool at_every_level);
  // One row down.
  void step_lower();
  // A quarter turn, or, for the changing piece, the next kind in a random rotation. No shifting
  // away from walls: a turn that does not fit is not made.
  void turn();
  // The piece leaves the screen at once and falls unseen, one row per pass, until it rests.
  void drop() const;
};

// Where a fall ends: the piece shown in the row above the one it did not fit in, its rotation
// kept, the landing sound, the single block's column collapse and the clearing of full rows.
void land_piece(int16_t kind, int16_t rotation);
