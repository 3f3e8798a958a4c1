// One piece's fall under the player's control: keys, mouse, drop and the slides after it.
#pragma once
#include <cstdint>

// The whole fall of one piece from row 4 at engine.piece_column, the landing and its work
// (landing sound, the single block's column collapse, line clearing). Returns at once, with
// the piece left where it was, when the player aborts the game.
void fall_piece(int16_t kind, int16_t rotation);

// One row's worth of waiting and input; returns the new rotation and may change the kind (the
// changing piece). While the piece is dropped (fall_delay 0) it only takes slide requests.
int16_t player_step(int16_t& kind, int16_t rotation);

// What a key does while the piece waits in a row. Keys with a character are matched on the
// character alone (so the top-row digits act like the keypad's), keys without one on the scan
// code; characters above 127 match nothing.
// clang-format off
enum class PieceCommand : uint8_t {
  none, boss_screen, drop, move_left, move_right, rotate, lift, step_down, faster,
  player_name, sound_toggle, call_single, call_domino, quit, abort_game, bonus_points,
};
// clang-format on
PieceCommand piece_command(uint16_t key);

// What a key does while the piece is dropped: -1 slide left, +1 slide right, 0 nothing.
// Whole key codes here: only the grey arrows and the keypad's 7, 4, 1 and 9, 6, 3.
int slide_for_key(uint16_t key);
