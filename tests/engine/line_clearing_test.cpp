/*
 * Paints stacks of blocks on both pages of the emulated screen, runs clear_full_rows or flash_row,
 * and reads the outcome back from the pixels. Stacks are built with fill_row and read with
 * row_text or rows, while score, bonus and row count come from the global engine state. Comparing
 * well_pixels(0) with well_pixels(1) shows that both pages end up alike. Tests that loop over a
 * table call SetUp again, so that each case begins with an empty well.
 */
#include <gtest/gtest.h>

#include "engine/line_clearing.h"
#include "tests/engine/well_fixture.h"

namespace {

class LineClearing : public test::WellTest {};

TEST_F(LineClearing, TwoFullRowsAroundAPartialOne) {
  fill_row(19, "#.........");
  fill_row(20, ".#.#......");
  fill_row(21, "##########");
  fill_row(22, "#....#####");
  fill_row(23, "##########");
  clear_full_rows();
  const std::vector<std::string> expected = {"..........", "..........", "#.........", ".#.#......", "#....#####"};
  // Row 22 has one full row beneath it and falls to 23; rows 19 and 20 have two and fall to 21 and
  // 22.
  EXPECT_EQ(rows(0, 19), expected);
  EXPECT_EQ(well_pixels(0), well_pixels(1));
  EXPECT_EQ(engine.rows_cleared, 2);
  EXPECT_EQ(engine.score, 20u + 8u);  // 10 a row, and (0 + 1) x 2^3
  EXPECT_EQ(engine.bonus_points, 28);
  // The moved rows keep their pictures: what was row 22's first block is now in row 23.
  EXPECT_EQ(t.pixel(0, 240 + 1, 12 * 23 + 1 + 1), 4);  // pattern 3 pixel (1,1)
  EXPECT_EQ(row_text(0, 4), "..........");
}

TEST_F(LineClearing, AStackUpToRowFourLeavesNoDoubleInRowsFourAndFive) {
  for (int16_t r = 4; r <= 22; ++r) fill_row(r, r % 2 == 0 ? "#.#.#.#.#." : ".#.#.#.#.#");
  fill_row(23, "##########");
  clear_full_rows();
  EXPECT_EQ(row_text(0, 4), "..........");
  // Row 5 now holds what row 4 held. A row 4 that was copied down but not emptied would show the
  // same text twice.
  EXPECT_EQ(row_text(0, 5), "#.#.#.#.#.");
  EXPECT_EQ(row_text(0, 23), "#.#.#.#.#.");  // what row 22 held
  EXPECT_EQ(row_text(0, 6), ".#.#.#.#.#");
  EXPECT_EQ(well_pixels(0), well_pixels(1));
}

// Domino cells (pattern 1) at the top of the stack must move down with it: neither left behind
// as a copy nor keep a full row of dominoes from vanishing.
TEST_F(LineClearing, DominoCellsOnTopOfTheStackComeDownWithIt) {
  struct Case {
    const char* name;
    const char* row22;
    const char* row23;
    const char* row23_domino;
    const char* expected23;
  };
  const Case cases[] = {
      {"a standing domino filling the last gap", ".....#....", "#####.####", ".....#....", ".....#...."},
      {"a bottom row of dominoes", "..........", "..........", "##########", ".........."},
  };
  for (const Case& c : cases) {
    SetUp();
    engine = EngineState{};
    fill_row(22, c.row22, 1);
    fill_row(23, c.row23, 3);
    // fill_row skips '.' cells, so this adds pattern 1 to the pattern 3 blocks already there; in
    // the first case it plugs the one gap and makes the row full.
    fill_row(23, c.row23_domino, 1);
    clear_full_rows();
    EXPECT_EQ(engine.rows_cleared, 1) << c.name;
    EXPECT_EQ(row_text(0, 22), "..........") << c.name;
    EXPECT_EQ(row_text(0, 23), c.expected23) << c.name;
    EXPECT_EQ(well_pixels(0), well_pixels(1)) << c.name;
  }
}

TEST_F(LineClearing, PointsGrowWithTheCubeOfTheRowsAtOnce) {
  struct Case {
    int rows;
    int16_t level;
    uint32_t points;
  };
  // Ten a row plus (level + 1) times the cube of the rows: four rows at level 9 give 40 + 10 x 64
  // = 680, two at level 3 give 20 + 4 x 8 = 52.
  const Case cases[] = {{0, 0, 0}, {1, 0, 11}, {4, 0, 104}, {4, 9, 680}, {2, 3, 52}};
  for (const Case& c : cases) {
    SetUp();
    engine.level = c.level;
    engine.score = 1000;
    for (int16_t r = 0; r < c.rows; ++r) fill_row(static_cast<int16_t>(23 - r), "##########");
    // A marker just above the full rows. With no full rows it is row 23 itself, so the last check
    // of the loop holds for every case.
    fill_row(static_cast<int16_t>(23 - c.rows), "#.........");
    const uint64_t start = now_ms();
    clear_full_rows();
    EXPECT_EQ(engine.score, 1000 + c.points) << c.rows << " rows at level " << c.level;
    EXPECT_EQ(engine.bonus_points, static_cast<int16_t>(c.points));
    EXPECT_EQ(engine.rows_cleared, c.rows);
    EXPECT_GE(now_ms() - start, 300u);  // the flash stays up for 300 ms, rows or none
    EXPECT_LT(now_ms() - start, 320u);
    EXPECT_EQ(row_text(0, 23), "#.........");
  }
}

TEST_F(LineClearing, FlashRowPaintsPatternOneOnTheDrawPage) {
  display.draw_page = 1;
  flash_row(7);
  display.draw_page = 0;
  EXPECT_EQ(row_text(1, 7), "##########");
  EXPECT_EQ(row_text(0, 7), "..........");
  // A block's picture starts one line below 12 x row, so these are pixels (0,0) and (1,1) of the
  // cell in column 24, the well's last.
  EXPECT_EQ(t.pixel(1, 16 * 24, 12 * 7 + 1), 15);
  EXPECT_EQ(t.pixel(1, 16 * 24 + 1, 12 * 7 + 2), 13);
}

}  // namespace
