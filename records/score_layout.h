// Which entry, in which colour, on which line of the best-results lists: the decisions of the
// score display, kept apart from the drawing.
#pragma once
#include <array>
#include <cstdint>

#include "records/record_format.h"

inline constexpr int8_t TOP_ENTRY_COLOUR = 4;      // red: the best stored entry, when it leads
inline constexpr int8_t RUNNING_GAME_COLOUR = 14;  // yellow
inline constexpr int8_t ENTRY_COLOUR = 0;          // black
inline constexpr int8_t LIST_BACKGROUND = 7;       // light grey
inline constexpr int16_t SCORE_COLUMN_OFFSET = 9;  // the number starts 9 columns after the name

struct ScoreLine {
  const char* name = nullptr;  // 8 characters, fewer when a stored byte decoded to 0
  uint32_t score = 0;
  int8_t colour = ENTRY_COLOUR;
  bool running_game = false;
};

// The menu list: the eight entries, best first, the first in red.
std::array<ScoreLine, HIGH_SCORE_COUNT> score_table_lines(const ScoreTable& table);

// The live ranking: the stored entries that beat the running score, the running game's line,
// then the rest. A running score equal to a stored one goes above it, as in the record.
std::array<ScoreLine, HIGH_SCORE_COUNT + 1> live_ranking_lines(const ScoreTable& table, uint32_t score,
                                                               const char* player_name);

// Unsigned decimal without leading zeros: up to ten digits and a terminator.
std::array<char, 11> score_digits(uint32_t score);
