/*
 * Draws block patterns with draw_block on the test machine and reads the pixels back to check
 * their colours, position and page. The fixture switches to graphics mode before each test. A
 * block covers 16 by 12 pixels, its last column and last row being the black grid lines. The page
 * written is the one in display.draw_page, shared state that has to be set before the drawing
 * call.
 */
#include <gtest/gtest.h>

#include "display/block_pattern_table.h"
#include "display/blocks.h"
#include "display/pages.h"
#include "tests/support/test_machine.h"

namespace {

class Blocks : public ::testing::Test {
 protected:
  void SetUp() override { t.graphics_mode(); }
  test::TestMachine t;
};

// The well's tests read pixel (4,4) of a block; row_is_empty reads (5,4), where pattern 1 is empty.
TEST_F(Blocks, SamplePixelsTellPiecesFromTheEmptyCell) {
  for (int p = 0; p < BLOCK_PATTERN_COUNT; ++p) {
    // x is cut to a multiple of 8, so 321 draws from 320, while y stays at 121. The pixel read at
    // (324,125) is therefore (4,4) within the block.
    draw_block(16 * 20 + 1, 12 * 10 + 1, block_pattern(p));
    const bool empty_at_4_4 = t.pixel(0, 16 * 20 + 4, 12 * 10 + 5) == 8;
    EXPECT_EQ(empty_at_4_4, p == EMPTY_CELL_PATTERN) << "pattern " << p;
    if (p == 1) {
      EXPECT_EQ(t.pixel(0, 16 * 20 + 5, 12 * 10 + 5), 8);
    }
  }
}

TEST_F(Blocks, EveryPixelAsTabledWithBlackGridLines) {
  for (int p = 0; p < BLOCK_PATTERN_COUNT; ++p) {
    draw_block(240, 49, block_pattern(p));
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 16; ++x) {
        const char digit = x < 15 && y < 11 ? block_pattern_pictures[p][y][x] : '0';
        // '7' gives 7 and 'D' gives 13. The pictures must use capitals, as a small letter would
        // come out 32 too high.
        const int expected = digit <= '9' ? digit - '0' : digit - 'A' + 10;
        ASSERT_EQ(t.pixel(0, 240 + x, 49 + y), expected) << "pattern " << p << " pixel " << x << "," << y;
      }
    }
  }
  // A few pixels against the table itself, so that the stored pictures cannot drift.
  draw_block(240, 49, block_pattern(0));
  EXPECT_EQ(t.pixel(0, 240 + 6, 49 + 3), 13);
  draw_block(240, 49, block_pattern(12));
  EXPECT_EQ(t.pixel(0, 240 + 13, 49 + 2), 8);
  draw_block(240, 49, block_pattern(8));
  EXPECT_EQ(t.pixel(0, 240 + 12, 49 + 1), 8);
  EXPECT_EQ(t.pixel(0, 240 + 2, 49 + 1), 6);
}

TEST_F(Blocks, StartsOnTheByteBoundaryOnTheDrawPageOnly) {
  for (int x = 230; x < 270; ++x)
    for (int y = 40; y < 70; ++y) {
      t.set_pixel(0, x, y, 5);
      t.set_pixel(1, x, y, 5);
    }
  display.draw_page = 1;
  draw_block(241, 49, block_pattern(2));  // x / 8: the same as 240
  for (int y = 40; y < 70; ++y) {
    for (int x = 230; x < 270; ++x) {
      const bool inside = x >= 240 && x < 256 && y >= 49 && y < 61;
      EXPECT_EQ(t.pixel(0, x, y), 5);
      if (!inside) {
        EXPECT_EQ(t.pixel(1, x, y), 5) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(t.pixel(1, 240, 49), 15);
  EXPECT_EQ(t.pixel(1, 255, 49), 0);
  test::expect_drawing_contract(t.machine);
}

}  // namespace
