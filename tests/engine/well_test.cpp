/*
 * Checks how the well and its pieces are drawn, and the questions asked about its cells. The
 * screen is the record of what is filled, so the tests paint cells first and then ask whether a
 * piece fits or a row is full or empty. Showing a piece and erasing it treat the two pages
 * differently, which is why many checks name the page they read.
 */
#include <gtest/gtest.h>

#include "engine/well.h"
#include "tests/engine/well_fixture.h"

namespace {

class Well : public test::WellTest {};

TEST_F(Well, EmptyWellPixelForPixel) {
  for (int y = 40; y <= 296; ++y) {
    for (int x = 230; x <= 410; ++x) {
      int expected = 0;  // the screen around the well is untouched (black after the mode set)
      // A cell is 15 by 11 pixels of colour 8 between black lines: column 15 covers x 240 to 254,
      // and x 255 is a line. The outer lines lie at x 239 and 399, y 48 and 288.
      if (x >= 239 && x <= 399 && y >= 48 && y <= 288) expected = (x % 16 == 15 || y % 12 == 0) ? 0 : 8;
      ASSERT_EQ(t.pixel(1, x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(Well, PiecesFitOnlyInsideTheWell) {
  struct Case {
    int16_t column, row, kind, rotation, fits;
  };
  // A standing three reaches one row above and one below its position, so it fits from row 5 down
  // to row 22. A standing domino reaches up only: at row 5 it covers 4 and 5.
  const Case cases[] = {
      {15, 4, 2, 0, 1},  {14, 4, 2, 0, 0},  {22, 23, 2, 0, 1}, {23, 23, 2, 0, 0},  // straight three, lying
      {15, 3, 2, 0, 0},  {15, 24, 2, 0, 0}, {14, 5, 2, 1, 1},  {14, 4, 2, 1, 0},   // ... standing: cells in column 15
      {14, 22, 2, 1, 1}, {14, 23, 2, 1, 0}, {21, 10, 8, 0, 1}, {22, 10, 8, 0, 0},
      {14, 10, 0, 0, 1}, {13, 10, 0, 0, 0}, {24, 10, 0, 0, 0}, {23, 23, 0, 0, 1},  // single block: cell at dx 1
      {14, 3, 0, 0, 0},  {14, 24, 0, 0, 0}, {24, 5, 1, 1, 1},  {24, 4, 1, 1, 0},   // domino
      {25, 5, 1, 1, 0},  {23, 23, 1, 0, 1}, {24, 23, 1, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(piece_fits(c.column, c.row, c.kind, c.rotation), c.fits)
        << "kind " << c.kind << " rotation " << c.rotation << " at " << c.column << "," << c.row;
  }
}

TEST_F(Well, BonusPiecesPassThroughBlocksOthersDoNot) {
  for (int16_t c = WELL_LEFT_COLUMN; c <= WELL_RIGHT_COLUMN; ++c) paint(c, 12, 5);
  // The single block falls on column 18 of the filled row and still fits; walls and floor do stop
  // kinds 0 and 1, as the cases above show.
  EXPECT_EQ(piece_fits(17, 12, 0, 0), 1);
  EXPECT_EQ(piece_fits(17, 12, 1, 0), 1);
  EXPECT_EQ(piece_fits(17, 13, 1, 1), 1);
  EXPECT_EQ(piece_fits(17, 12, 2, 0), 0);
  EXPECT_EQ(piece_fits(17, 13, 2, 1), 0);  // the standing three reaches up into row 12
  EXPECT_EQ(piece_fits(17, 14, 2, 1), 1);
}

TEST_F(Well, PieceFitsLeavesPageZeroActive) {
  // Page 1 is made active first, so both outcomes, fitting and refused, have to set page 0
  // themselves.
  gfx::setactivepage(1);
  piece_fits(18, 4, 6, 0);
  EXPECT_EQ(gfx::getactivepage(), 0);
  gfx::setactivepage(1);
  piece_fits(10, 4, 6, 0);  // refused at the first cell
  EXPECT_EQ(gfx::getactivepage(), 0);
}

TEST_F(Well, PatternOneCellsLookEmptyOnlyToRowIsEmpty) {
  // Row 23 answers yes to both questions, so code that asks both gets a result that depends on the
  // order.
  fill_row(23, "##########", 1);
  EXPECT_EQ(row_is_empty(23), 1);
  EXPECT_EQ(row_is_full(23), 1);
  fill_row(22, "#########.", 1);
  EXPECT_EQ(row_is_empty(22), 1);
  EXPECT_EQ(row_is_full(22), 0);
  fill_row(21, ".........#", 4);
  EXPECT_EQ(row_is_empty(21), 0);
  EXPECT_EQ(row_is_full(21), 0);
  fill_row(20, "##########", 4);
  EXPECT_EQ(row_is_full(20), 1);
  EXPECT_EQ(row_is_empty(20), 0);
}

TEST_F(Well, ShowingPaintsBothPagesErasingOnlyPageOne) {
  engine.current_colour = 7;
  draw_piece(18, 10, 7, 1, 1);  // the T standing: (1,0) (1,1) (1,2) (2,1)
  EXPECT_EQ(display.draw_page, 0);
  for (const int page : {0, 1}) {
    EXPECT_EQ(row_text(page, 10), "....#.....");
    EXPECT_EQ(row_text(page, 11), "....##....");
    EXPECT_EQ(row_text(page, 12), "....#.....");
    EXPECT_EQ(t.pixel(page, 16 * 19 + 1, 12 * 10 + 1), 11);  // pattern 7 row 0 is FBFB...
  }
  const auto shown = well_pixels(0);
  // The last argument 0 erases on page 1; page 0 keeps the piece until page 1 is copied to it.
  draw_piece(18, 10, 7, 1, 0);
  EXPECT_EQ(well_pixels(0), shown);
  EXPECT_EQ(row_text(1, 11), "..........");
  EXPECT_EQ(display.draw_page, 0);
}

TEST_F(Well, ThePreviewAtRowOneIsCopiedFromTheTopOfTheScreen) {
  for (int x = 0; x < 640; ++x) t.set_pixel(1, x, 349, 6);  // the last line of page 1 must stay
  engine.current_colour = 8;
  draw_piece(9, 1, 8, 0, 1);  // the straight four in cells (9..12, 1)
  for (int c = 9; c <= 12; ++c) EXPECT_EQ(t.pixel(0, 16 * c + 4, 12 * 1 + 5), 6) << c;  // pattern 8 (4,4)
  EXPECT_EQ(t.pixel(0, 16 * 13 + 4, 17), 0);
  EXPECT_EQ(t.pixel(1, 200, 349), 6);
}

}  // namespace
