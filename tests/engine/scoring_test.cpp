/*
 * Checks how points, bonus credits, the level and the status panel follow from the global engine
 * state. A test sets fields of `engine`, calls an engine function, then reads the fields back or
 * compares pixels on the emulated screen. Bonus points build up towards a threshold, and reaching
 * it yields a single and a domino credit together. Level changes depend on emulated time, so that
 * test moves the machine's clock and watches the palette from a tick handler.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/program_state.h"
#include "display/blocks.h"
#include "display/pages.h"
#include "display/text.h"
#include "engine/engine_state.h"
#include "engine/scoring.h"
#include "machine/bios.h"
#include "machine/runtime.h"
#include "sound/sound_state.h"
#include "tests/support/test_machine.h"

namespace {

class Scoring : public ::testing::Test {
 protected:
  void SetUp() override { t.graphics_mode(); }
  int pairs() const { return engine.single_credits; }
  test::TestMachine t;
};

TEST_F(Scoring, EntryPointsArePiecePointsTimesLevelPlusOne) {
  struct Case {
    int16_t kind, level;
    uint32_t points;
  };
  for (const Case c :
       {Case{13, 0, 10}, Case{13, 9, 100}, Case{2, 3, 4}, Case{11, 1, 10}, Case{0, 9, 0}, Case{1, 9, 0}}) {
    engine = EngineState{};
    // 70000 needs more than 16 bits, so a sum cut to 16 bits would show. At level 3 a kind worth 1
    // earns 1 * (3 + 1) = 4 and leaves 70004.
    engine.score = 70000;
    engine.level = c.level;
    add_entry_points(c.kind);
    EXPECT_EQ(engine.score, 70000 + c.points) << "kind " << c.kind << " level " << c.level;
    EXPECT_EQ(engine.bonus_points, static_cast<int16_t>(c.points)) << "kind " << c.kind << " level " << c.level;
  }
}

struct ThresholdCase {
  int16_t bonus_before, threshold;
  int16_t kind;  // at level 0: kind 13 earns 10, kind 0 nothing
  int pairs;
  int16_t bonus_after, threshold_after;
};

class BonusThreshold : public Scoring, public ::testing::WithParamInterface<ThresholdCase> {};

// The new points are added before the comparison, and reaching the threshold is enough: 990 + 10 =
// 1000 gives a pair, leaves 0 and moves the threshold to 2000. With 1769 + 10 = 1779 the remainder
// is 779.
TEST_P(BonusThreshold, GivesAtMostOnePairAndKeepsTheRemainderBelow1000) {
  const ThresholdCase c = GetParam();
  engine.bonus_points = c.bonus_before;
  engine.bonus_threshold = c.threshold;
  add_entry_points(c.kind);
  EXPECT_EQ(engine.single_credits, c.pairs);
  EXPECT_EQ(engine.domino_credits, c.pairs);
  EXPECT_EQ(engine.bonus_points, c.bonus_after);
  EXPECT_EQ(engine.bonus_threshold, c.threshold_after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BonusThreshold,
    ::testing::Values(ThresholdCase{999, 1000, 0, 0, 999, 1000}, ThresholdCase{989, 1000, 13, 0, 999, 1000},
                      ThresholdCase{990, 1000, 13, 1, 0, 2000}, ThresholdCase{1769, 1000, 13, 1, 779, 2000},
                      // Rows and rubble gathered far more: still one pair.
                      ThresholdCase{2500, 1000, 0, 1, 500, 2000}, ThresholdCase{1999, 2000, 0, 0, 1999, 2000},
                      ThresholdCase{2003, 2000, 0, 1, 3, 3000}),
    [](const ::testing::TestParamInfo<ThresholdCase>& p) {
      // googletest wants names of letters, digits and underscores without repeats, so these three
      // values together must differ from row to row.
      return "Bonus" + std::to_string(p.param.bonus_before) + "Threshold" + std::to_string(p.param.threshold) + "Kind" +
             std::to_string(p.param.kind);
    });

TEST_F(Scoring, ThresholdTurnsNegativeAfter32PairsAndEveryEntryGivesAPairUntilItIsPositive) {
  for (int pair = 1; pair <= 32; ++pair) {
    // Points equal to the threshold are just enough for a pair, even with a kind that earns
    // nothing. Starting at 1000, the threshold grows by 1000 per pair and reaches 33000 after 32.
    engine.bonus_points = engine.bonus_threshold;
    add_entry_points(0);
    ASSERT_EQ(pairs(), pair);
  }
  EXPECT_EQ(engine.bonus_threshold, -32536);  // 33000 in 16 bits
  // Nothing more gathered, yet every entry gives a pair while the threshold is 0 or below.
  for (int entry = 0; entry < 40; ++entry) add_entry_points(0);
  // From -32536 it takes 33 steps of 1000 to get above zero: -32536 + 33000 = 464. The other 7 of
  // the 40 entries give nothing, because 0 points are below 464.
  EXPECT_EQ(pairs(), 32 + 33);
  EXPECT_EQ(engine.bonus_threshold, 464);
  EXPECT_EQ(engine.bonus_points, 0);
}

// The colour of pixel (dx, dy) of a block pattern: per row plane 3, 2, 1, 0, two bytes each.
int pattern_pixel(int pattern, int dx, int dy) {
  const uint8_t* row = block_pattern(pattern) + 8 * dy;
  int colour = 0;
  for (int plane = 3; plane >= 0; --plane) {
    // Example: dx 9 on plane 1 reads byte 2 * 2 + 1 = 5 of the row and tests bit 0x40, as the high
    // bit is the leftmost pixel.
    const uint8_t byte = row[2 * (3 - plane) + dx / 8];
    if (byte & (0x80 >> (dx % 8))) colour |= 1 << plane;
  }
  return colour;
}

TEST_F(Scoring, CreditSlotsShowAtMostEight) {
  struct Case {
    uint8_t singles, dominoes;
  };
  // The cases draw over each other without clearing the page, so going from 8 dominoes to 1 also
  // checks that slots 1 to 7 return to pattern 14.
  for (const Case c : {Case{0, 0}, Case{3, 8}, Case{10, 1}, Case{255, 9}}) {
    engine.single_credits = c.singles;
    engine.domino_credits = c.dominoes;
    display.draw_page = 1;
    draw_bonus_credits();
    display.draw_page = 0;
    for (int i = 0; i < 8; ++i)
      for (int dy = 0; dy < 12; ++dy)
        for (int dx = 0; dx < 16; ++dx) {
          const int x = 480 + 16 * i + dx;
          ASSERT_EQ(t.pixel(1, x, 170 + dy), pattern_pixel(i < c.singles ? 0 : 14, dx, dy))
              << int{c.singles} << " singles, slot " << i;
          ASSERT_EQ(t.pixel(1, x, 220 + dy), pattern_pixel(i < c.dominoes ? 1 : 14, dx, dy))
              << int{c.dominoes} << " dominoes, slot " << i;
        }
  }
  EXPECT_EQ(t.pixel(0, 484, 174), 0) << "drawn on the drawing page only";
}

std::vector<uint8_t> register_8_seen;
void record_register_8() {
  const uint8_t v = pc::machine().adapter().palette()[8];
  if (register_8_seen.empty() || register_8_seen.back() != v) register_8_seen.push_back(v);
}

TEST_F(Scoring, LevelRisesAfterTheStartLevelsPeriodThenEvery90Seconds) {
  engine.pending_start_level = 3;
  engine.level = 3;
  engine.level_clock = static_cast<int32_t>(pc::time_seconds());
  const int64_t start = pc::time_seconds();
  const pc::TickHandler saved = pc::get_tick_vector();
  pc::set_tick_vector(&record_register_8);

  // The second (since the start of the game) at which update_level is called, and the level
  // it should leave.
  struct Check {
    int second;
    int16_t level;
  };
  // A rise needs more than the full period: 360 s leaves level 3, 361 s gives 4. The clock then
  // restarts at 361, so 451 is exactly 90 s later and too early, and 452 brings level 5. Level 9
  // is the top: 907 is 91 s after the last rise and changes nothing.
  std::vector<Check> checks = {{1, 3},   {360, 3}, {361, 4}, {451, 4}, {452, 5}, {542, 5}, {543, 6},
                               {634, 7}, {725, 8}, {815, 8}, {816, 9}, {907, 9}, {5000, 9}};
  for (const Check c : checks) {
    t.machine.wait_until(static_cast<pc::PitTime>(c.second) * pc::PIT_HZ);
    ASSERT_EQ(pc::time_seconds() - start, c.second);
    const int16_t before = engine.level;
    // The handler also records during the wait, so the list is emptied to hold just the values
    // seen inside update_level.
    register_8_seen.clear();
    const pc::PitTime called = t.machine.now();
    const size_t sounds = t.host.speaker_events().size();
    update_level();
    EXPECT_EQ(engine.level, c.level) << "at " << c.second << " s";
    if (engine.level == before) continue;
    // The rise: a flash of the empty cells, then the sound, and the blink on again.
    EXPECT_EQ(engine.pending_start_level, 0);
    EXPECT_EQ(engine.level_clock, start + c.second);
    EXPECT_EQ(register_8_seen, (std::vector<uint8_t>{0x07})) << "light grey throughout the 300 ms";
    EXPECT_EQ(t.machine.adapter().palette()[8], 0x38);
    EXPECT_GE(t.machine.now() - called, pc::pit_from_ms(300));
    EXPECT_GT(t.host.speaker_events().size(), sounds);
    EXPECT_EQ(program.blink_enabled, 1);
    // Cleared so that the next rise has to switch the blink on itself.
    program.blink_enabled = 0;
  }
  pc::set_tick_vector(saved);
}

// Pixels of page 0 in a band of lines, as the text of the status panel should leave them.
bool glyph_bit(char c, int row, int column) {
  return (font_8x14[static_cast<uint8_t>(c) * FONT_HEIGHT + row] & (0x80 >> column)) != 0;
}

TEST_F(Scoring, StatisticsStandOnTheirBackgrounds) {
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) t.set_pixel(0, x, y, 6);
  engine.level = 3;
  engine.rows_cleared = 123;
  engine.pieces_played = 45;
  draw_statistics();
  struct Field {
    int x, y;
    const char* text;
    int fg, bg, bar_lines;
  };
  const Field fields[] = {{200, 154, "3", 0, 15, 0}, {112, 266, "123", 10, 0, 11}, {112, 280, "45", 10, 0, 11}};
  int faults = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      int want = 6;
      for (const Field& f : fields) {
        const int w = 8 * static_cast<int>(std::strlen(f.text));
        // The bar is one pixel wider than the text and 11 lines high, while glyphs have 14: for
        // "123" it spans x 112 to 136. Glyph pixels below the bar stand on what was there before,
        // here colour 6.
        if (f.bar_lines > 0 && x >= f.x && x <= f.x + w && y >= f.y && y < f.y + f.bar_lines) want = f.bg;
        if (x >= f.x && x < f.x + w && y >= f.y && y < f.y + 14) {
          if (f.bar_lines == 0) want = f.bg;
          if (glyph_bit(f.text[(x - f.x) / 8], y - f.y, (x - f.x) % 8)) want = f.fg;
        }
      }
      if (t.pixel(0, x, y) != want && ++faults <= 5) ADD_FAILURE() << "(" << x << ", " << y << ")";
    }
  EXPECT_EQ(faults, 0);
}

}  // namespace
