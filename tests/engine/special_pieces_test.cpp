/*
 * Checks the collapse of columns and the laying of rubble by comparing pixels on the emulated
 * screen. The screen pages themselves hold the well: `place` paints a starting position, the
 * engine function changes it, and `well_with` paints the expected result. Since `well_with`
 * overwrites page 1, whatever the engine left there has to be read first. Random draws are either
 * counted or replayed from a fixed seed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "display/blocks.h"
#include "display/pages.h"
#include "engine/engine_state.h"
#include "engine/special_pieces.h"
#include "engine/well.h"
#include "machine/bios.h"
#include "machine/runtime.h"
#include "sound/sound_state.h"
#include "tests/engine/well_fixture.h"

namespace {

// How many random numbers `run` draws.
int draws_of(const std::function<void()>& run) {
  pc::seed_random(99);
  run();
  // The number after the run marks how far the generator got: with the same seed replayed, the
  // index of the first equal number is the count. After 11 draws, the twelfth number matches at n
  // = 11. No match within 100000 gives -1.
  const int next = pc::random_number();
  pc::seed_random(99);
  for (int n = 0; n < 100000; ++n)
    if (pc::random_number() == next) return n;
  return -1;
}

struct Block {
  int16_t column, row;
  int pattern;
};

class SpecialPieces : public test::WellTest {
 protected:
  void place(const std::vector<Block>& blocks) {
    for (const Block& b : blocks) paint(b.column, b.row, b.pattern);
  }
  // The well of page 0 as it should be: the empty well with just these blocks. Page 1 is used
  // to build it and left holding it.
  std::vector<uint8_t> well_with(const std::vector<Block>& blocks) {
    const std::vector<uint8_t> page0 = snapshot(0);
    gfx::setactivepage(1);
    draw_empty_well();
    gfx::setactivepage(0);
    copy_page_1_to_0();
    place(blocks);
    const std::vector<uint8_t> expected = well_pixels(0);
    restore(page0);
    return expected;
  }
  std::vector<uint8_t> snapshot(int page) const {
    std::vector<uint8_t> out;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) out.push_back(t.pixel(page, x, y));
    return out;
  }
  void restore(const std::vector<uint8_t>& pixels) {
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) t.set_pixel(0, x, y, pixels[static_cast<size_t>(y * 640 + x)]);
  }
};

TEST_F(SpecialPieces, ColumnBlocksDropToTheBottomInTheirOrderOneMovePerEmptyCell) {
  for (const uint8_t on : {uint8_t{1}, uint8_t{0}}) {
    // Starts each pass from an empty well, because the first pass leaves its blocks at the bottom.
    SetUp();
    sound.sound_on = on;
    place({{18, 10, 2}, {18, 11, 3}, {18, 15, 4}, {17, 20, 5}});
    const size_t events_before = t.host.speaker_events().size();
    const pc::PitTime start = t.machine.now();
    // Column 3 counts from the left wall and is screen column 18. Its empty cells below the top
    // block are rows 12 to 14 and 16 to 23, so 3 + 8 = 11 moves.
    const int draws = draws_of([] { collapse_column(3); });
    const pc::PitTime took = t.machine.now() - start;

    EXPECT_EQ(well_pixels(0), well_with({{18, 21, 2}, {18, 22, 3}, {18, 23, 4}, {17, 20, 5}})) << "sound " << int{on};
    // 11 moves, one per empty cell below row 10, each 3 ms; a noise step each with sound on.
    EXPECT_GE(took, pc::pit_from_ms(33));
    EXPECT_LT(took, pc::pit_from_ms(36));
    EXPECT_EQ(draws, on ? 11 : 0);
    const auto& events = t.host.speaker_events();
    if (on) {
      ASSERT_GT(events.size(), events_before);
      EXPECT_FALSE(events.back().sounding);
      // Leaves out the last event, which switches the speaker off. A divisor is 1193181 /
      // frequency, so 596 down to 99 means tones from 2000 to 11999 Hz.
      for (size_t i = events_before; i + 1 < events.size(); ++i) {
        EXPECT_LE(events[i].divisor, 1193181 / 2000);
        EXPECT_GE(events[i].divisor, 1193181 / 11999);
      }
    } else {
      EXPECT_EQ(events.size(), events_before);
    }
  }
}

TEST_F(SpecialPieces, SingleBlockOnAnEmptyWellMovesNothing) {
  sound.sound_on = 1;
  place({{18, 23, 0}});
  const auto before = well_pixels(0);
  EXPECT_EQ(draws_of(&collapse_columns), 0);
  EXPECT_EQ(well_pixels(0), before);
  EXPECT_TRUE(t.host.speaker_events().empty());
}

TEST_F(SpecialPieces, RowFourIsErasedNotCollapsed) {
  place({{15, 4, 3}, {20, 4, 6}, {15, 10, 7}, {24, 4, 2}, {24, 5, 9}, {18, 23, 0}});
  collapse_columns();
  // Blocks in row 4 vanish from page 0 without falling, while page 1 keeps them. This must be read
  // before well_with rebuilds page 1.
  EXPECT_EQ(row_text(1, 4), "#....#...#") << "page 1 waits for line clearing's copy";
  EXPECT_EQ(well_pixels(0), well_with({{15, 23, 7}, {24, 23, 9}, {18, 23, 0}}));
}

std::vector<std::set<int>> bottoms_seen;
void record_bottoms() {
  std::set<int> done;
  // Colour 8 at this point of a cell means empty, so the set holds the columns whose block has
  // reached row 23.
  for (int c = 0; c < 10; ++c)
    if (pc::machine().adapter().pixel(0, 16 * (15 + c) + 4, 12 * 23 + 5) != 8) done.insert(c);
  bottoms_seen.push_back(done);
}

TEST_F(SpecialPieces, ColumnsGoFromTheWallsInwards) {
  // A block in row 5 of every column: 18 moves, about one tick per column.
  std::vector<Block> landed;
  for (int16_t c = 0; c < 10; ++c) {
    place({{static_cast<int16_t>(15 + c), 5, 2 + c % 12}});
    landed.push_back({static_cast<int16_t>(15 + c), 23, 2 + c % 12});
  }
  bottoms_seen.clear();
  const pc::TickHandler saved = pc::get_tick_vector();
  pc::set_tick_vector(&record_bottoms);
  collapse_columns();
  pc::set_tick_vector(saved);
  // 18 moves of 3 ms take 54 ms, close to one timer tick of about 55 ms, so ten columns span
  // nearly ten ticks.
  ASSERT_GE(bottoms_seen.size(), 8u);
  const int order[] = {0, 9, 1, 8, 2, 7, 3, 6, 4, 5};
  // With three columns landed, for example, the set must be {0, 9, 1}.
  for (const auto& done : bottoms_seen)
    EXPECT_EQ(done, std::set<int>(order, order + static_cast<std::ptrdiff_t>(done.size()))) << "a prefix of the order";
  EXPECT_EQ(well_pixels(0), well_with(landed));
}

TEST_F(SpecialPieces, RubbleOfHeightZeroLaysNothing) {
  const auto before0 = snapshot(0);
  const auto before1 = snapshot(1);
  EXPECT_EQ(draws_of([] { lay_rubble(0); }), 0);
  EXPECT_EQ(snapshot(0), before0);
  EXPECT_EQ(snapshot(1), before1);
  EXPECT_EQ(display.draw_page, 0);
}

TEST_F(SpecialPieces, RubbleOfHeightFiveFillsRows9To23SevenDrawsEachPatternFirst) {
  pc::seed_random(4321);
  std::vector<Block> expected;
  for (int16_t row = 23; row >= 9; --row)
    for (int draw = 0; draw < 7; ++draw) {
      // The pattern is drawn before the column; swapping the two would give each number the wrong
      // use. Patterns come out as 2 to 13, columns as 15 to 24.
      const int pattern = pc::random_number() % 12 + 2;
      const auto column = static_cast<int16_t>(15 + pc::random_number() % 10);
      expected.push_back({column, row, pattern});
    }
  const auto want = well_with(expected);
  pc::seed_random(4321);
  lay_rubble(5);
  EXPECT_EQ(well_pixels(0), want);
  EXPECT_EQ(well_pixels(1), want);
  EXPECT_EQ(display.draw_page, 0);
  for (int16_t row = 4; row <= 8; ++row) EXPECT_EQ(row_text(0, row), "..........");
  for (int16_t row = 9; row <= 23; ++row) {
    // Seven draws fill at least one cell and at most seven of the ten, since a repeated column is
    // painted over.
    EXPECT_NE(row_text(0, row), "..........") << row;
    EXPECT_NE(row_text(0, row), "##########") << row;
  }
}

}  // namespace
