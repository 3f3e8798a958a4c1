// Points, the level rise, bonus credits, and the small displays that show them.
//
// Points go to `score` and to `bonus_points` (16-bit signed), except Shift+Tab's, which go to the
// score alone. A pair of bonus credits (a single block and a domino) is handed out only at the
// entry of a piece, when `bonus_points` has reached `bonus_threshold`.
#pragma once
#include <cstdint>

inline constexpr int16_t MAX_LEVEL = 9;
inline constexpr int16_t BONUS_THRESHOLD_START = 1000;
inline constexpr int16_t BONUS_THRESHOLD_STEP = 1000;
inline constexpr uint16_t ROW_POINTS = 10;
inline constexpr uint16_t RUBBLE_POINTS_PER_STEP = 100;
inline constexpr uint32_t SHIFT_TAB_POINTS = 4000;
inline constexpr int16_t SINGLE_BONUS_KIND = 0;
inline constexpr int16_t DOMINO_BONUS_KIND = 1;
inline constexpr int16_t NO_BONUS_PIECE = -1;

// Adds points to the score and to the points gathered towards the next pair of credits.
void add_points(uint16_t points);
// The multi-row bonus of one landing that cleared `rows` rows: (level + 1) x m^3 with m = rows,
// but 5 above 4; in 16 bits (at most 1250 for the levels the game reaches).
uint16_t multi_row_bonus(int16_t level, uint16_t rows);
// Shift+Tab during a fall: 4000 points to the score only.
void add_shift_tab_points();
// 100 points per step of rubble, at the start of a game.
void add_rubble_bonus(uint8_t rubble_height);

// The entry of a piece: its points times (level + 1), then at most one pair of credits.
void add_entry_points(int16_t kind);
// One level up, with a flash of the empty cells and a sound, once the level period has run out.
void update_level();
// The credit slots: 8 per kind, full up to the credits held.
void draw_bonus_credits();
// Level, rows cleared and pieces played in the status panel.
void draw_statistics();
// In a demonstration game, the computer's call for a bonus piece; counts the cooldown always.
void demo_bonus_choice();

// F1 and F2: ask for a bonus piece after the current one, if a credit is left.
void request_single_bonus();
void request_domino_bonus();
// After a fall: spends the credit of a requested bonus piece (the single block first) and
// returns its kind, or NO_BONUS_PIECE.
int16_t take_bonus_request();
