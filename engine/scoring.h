// Points, the level rise, bonus credits, and the small displays that show them.
//
// Points go to `score` and to `bonus_points` (16-bit signed), except Shift+Tab's, which go to the
// score alone. A pair of bonus credits (a single block and a domino) is handed out only at the
// entry of a piece, when `bonus_points` has reached `bonus_threshold`.
#pragma once
#include <cstdint>

// The entry of a piece: its points times (level + 1), then at most one pair of credits.
void add_entry_points(int16_t kind);
// The running level is changed here alone: set to the start level at a game's set-up, raised by
// one by the level period (update_level) and by the player's "faster" key.
void set_level(int16_t level);
// One level up, with a flash of the empty cells and a sound, once the level period has run out.
void update_level();
// The credit slots: 8 per kind, full up to the credits held.
void draw_bonus_credits();
// Level, rows cleared and pieces played in the status panel.
void draw_statistics();
