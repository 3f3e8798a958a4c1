// The order and colours of the lines of the best-results lists.
#include "records/score_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

ScoreTable table_with_scores(const std::array<uint32_t, HIGH_SCORE_COUNT>& scores) { return fresh_table(scores); }

constexpr char PLAYER[] = "Pelkin  ";

// Where the running game's line lands, and the colour of every line.
struct RankingCase {
  const char* what;
  std::array<uint32_t, HIGH_SCORE_COUNT> stored;
  uint32_t score;
  // Counted from 0 at the top; 8 is the line below all eight stored entries.
  int running_line;
};

TEST(ScoreLayout, LiveRankingPutsTheRunningGameAboveTheFirstScoreItDoesNotBeat) {
  const RankingCase cases[] = {
      {"start of a game", DEFAULT_SCORES, 0, 8},
      {"some stored scores are 0", {900, 800, 700, 0, 0, 0, 0, 0}, 0, 3},
      {"all stored scores are 0", {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
      {"equal to the 3rd", DEFAULT_SCORES, 5000, 2},
      {"between 4th and 5th", DEFAULT_SCORES, 1500, 4},
      {"past the best", DEFAULT_SCORES, 20001, 0},
      {"equal to the best", DEFAULT_SCORES, 20000, 0},
  };
  for (const RankingCase& c : cases) {
    const ScoreTable table = table_with_scores(c.stored);
    const auto lines = live_ranking_lines(table, c.score, PLAYER);
    int stored = 0;
    for (int line = 0; line < HIGH_SCORE_COUNT + 1; ++line) {
      const ScoreLine& l = lines[line];
      if (line == c.running_line) {
        EXPECT_TRUE(l.running_game) << c.what;
        EXPECT_EQ(l.name, PLAYER) << c.what;
        EXPECT_EQ(l.score, c.score) << c.what;
        EXPECT_EQ(l.colour, RUNNING_GAME_COLOUR) << c.what;
        continue;
      }
      EXPECT_FALSE(l.running_game) << c.what << ", line " << line;
      EXPECT_EQ(l.name, table[stored].name) << c.what << ", line " << line;
      EXPECT_EQ(l.score, table[stored].score) << c.what << ", line " << line;
      // Red only for the best entry, and only while it stands on the first line.
      EXPECT_EQ(l.colour, line == 0 ? TOP_ENTRY_COLOUR : ENTRY_COLOUR) << c.what << ", line " << line;
      ++stored;
    }
  }
}

TEST(ScoreLayout, MenuListShowsTheEightEntriesWithTheBestInRed) {
  // Equal scores and scores of 0 keep their stored places.
  ScoreTable table = fresh_table({9000, 700, 700, 300, 0, 0, 0, 0});
  const char* const names[] = {"Ann     ", "Bo      ", "Cy      ", "Dee     ",
                               "Eve     ", "Flo     ", "Gus     ", "Hal     "};
  // Copies the eight characters without a terminator; the string comparisons below rely on the
  // zero that fresh_table left after them.
  for (int k = 0; k < HIGH_SCORE_COUNT; ++k) std::memcpy(table[k].name, names[k], NAME_LENGTH);
  const auto lines = score_table_lines(table);
  // The colours are plain numbers here, so a changed value of a colour constant makes this test
  // fail, which a comparison with the constant itself would not.
  const struct {
    const char* name;
    uint32_t score;
    int8_t colour;
  } expected[] = {{"Ann     ", 9000, 4}, {"Bo      ", 700, 0}, {"Cy      ", 700, 0}, {"Dee     ", 300, 0},
                  {"Eve     ", 0, 0},    {"Flo     ", 0, 0},   {"Gus     ", 0, 0},   {"Hal     ", 0, 0}};
  for (int k = 0; k < HIGH_SCORE_COUNT; ++k) {
    EXPECT_STREQ(lines[k].name, expected[k].name) << "line " << k;
    EXPECT_EQ(lines[k].score, expected[k].score) << "line " << k;
    EXPECT_EQ(lines[k].colour, expected[k].colour) << "line " << k;
    EXPECT_FALSE(lines[k].running_game) << "line " << k;
  }
}

TEST(ScoreLayout, ScoresAreWrittenWithoutLeadingZeros) {
  EXPECT_STREQ(score_digits(0).data(), "0");
  EXPECT_STREQ(score_digits(100).data(), "100");
  EXPECT_STREQ(score_digits(20000).data(), "20000");
  // The largest uint32_t, ten digits long, so the returned buffer must hold ten digits and a
  // terminator.
  EXPECT_STREQ(score_digits(4294967295u).data(), "4294967295");
}

}  // namespace
