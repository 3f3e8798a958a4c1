/*
 * Builds the lines of both lists without drawing; each line only points to its name, so the table
 * and player_name must outlive it.
 */
#include "records/score_layout.h"

#include <charconv>

std::array<ScoreLine, HIGH_SCORE_COUNT> score_table_lines(const ScoreTable& table) {
  std::array<ScoreLine, HIGH_SCORE_COUNT> lines{};
  for (int k = 0; k < HIGH_SCORE_COUNT; ++k)
    lines[k] = {table[k].name, table[k].score, k == 0 ? TOP_ENTRY_COLOUR : ENTRY_COLOUR, false};
  return lines;
}

std::array<ScoreLine, HIGH_SCORE_COUNT + 1> live_ranking_lines(const ScoreTable& table, uint32_t score,
                                                               const char* player_name) {
  std::array<ScoreLine, HIGH_SCORE_COUNT + 1> lines{};
  int i = 0;
  int line = 0;
  int8_t colour = TOP_ENTRY_COLOUR;
  for (; i < HIGH_SCORE_COUNT && table[i].score > score; ++i, ++line) {
    lines[line] = {table[i].name, table[i].score, colour, false};
    colour = ENTRY_COLOUR;
  }
  lines[line++] = {player_name, score, RUNNING_GAME_COLOUR, true};
  for (; i < HIGH_SCORE_COUNT; ++i, ++line) lines[line] = {table[i].name, table[i].score, ENTRY_COLOUR, false};
  return lines;
}

std::array<char, 11> score_digits(uint32_t score) {
  std::array<char, 11> digits{};
  // to_chars writes no terminator; the zeroed array supplies it, and 4294967295 just fills the ten
  // places offered.
  std::to_chars(digits.data(), digits.data() + 10, score);
  return digits;
}
