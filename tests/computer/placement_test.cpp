// The computer player's reasoning: the snapshot's counts, the placement search and the order of
// its move choices, on wells painted cell by cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/bios_calls.h"
#include "common/program_state.h"
#include "computer/bonus_choice.h"
#include "computer/computer_state.h"
#include "computer/placement.h"
#include "computer/snapshot.h"
#include "shell/program_reset.h"
#include "tests/engine/well_fixture.h"

namespace {

// Snapshot rows as text, top row first, '#' filled; rows not given are empty.
void set_snapshot(const std::vector<std::string>& rows) {
  computer = ComputerState{};
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < 10; ++c) computer.well_snapshot[r][c] = rows[r][c] == '#' ? 1 : 0;
}

TEST(Snapshot, HolesAndTheTopOfTheStack) {
  const std::vector<std::string> bottom_only(19, "..........");
  std::vector<std::string> rows_5_and_19(20, "..........");
  rows_5_and_19[5] = "#.........";
  rows_5_and_19[19] = "#.#.......";
  std::vector<std::string> bottom(20, "..........");
  bottom[19] = "...#......";

  set_snapshot(bottom);
  EXPECT_EQ(column_holes(3), 0);
  EXPECT_EQ(total_holes(), 0);
  EXPECT_EQ(find_top_cell(), 1);
  EXPECT_EQ(computer.top_cell_column, 18);
  EXPECT_EQ(computer.top_cell_row, 23);

  set_snapshot(rows_5_and_19);
  EXPECT_EQ(column_holes(0), 13);
  EXPECT_EQ(column_holes(1), 0);  // an empty column
  EXPECT_EQ(total_holes(), 13);
  EXPECT_EQ(find_top_cell(), 15);
  EXPECT_EQ(computer.top_cell_row, 9);

  // An empty well: height 0 and the last top cell kept.
  computer.top_cell_column = 21;
  computer.top_cell_row = 12;
  for (auto& row : computer.well_snapshot)
    for (auto& cell : row) cell = 0;
  EXPECT_EQ(find_top_cell(), 0);
  EXPECT_EQ(computer.top_cell_column, 21);
  EXPECT_EQ(computer.top_cell_row, 12);
}

TEST(Snapshot, FitsOnlyInsideTheGridOnEmptyCells) {
  set_snapshot({});
  computer.well_snapshot[19][0] = 1;
  // The bar (kind 8): rotation 0 lies at offsets 0..3, rotation 1 stands at rows -1..+2.
  EXPECT_EQ(snapshot_fits(15, 23, 8, 0), 0);  // on the filled cell
  EXPECT_EQ(snapshot_fits(16, 23, 8, 0), 1);
  EXPECT_EQ(snapshot_fits(14, 10, 8, 0), 0);  // left of the well
  EXPECT_EQ(snapshot_fits(21, 10, 8, 0), 1);
  EXPECT_EQ(snapshot_fits(22, 10, 8, 0), 0);  // right of it
  EXPECT_EQ(snapshot_fits(14, 10, 8, 1), 1);  // offset +1 reaches column 15
  EXPECT_EQ(snapshot_fits(16, 4, 8, 1), 0);   // above the top
  EXPECT_EQ(snapshot_fits(16, 22, 8, 1), 0);  // below the bottom
  engine.piece_column = 16;
  engine.piece_row = 5;
  EXPECT_EQ(drop_in_snapshot(8, 1), 21);
  EXPECT_EQ(computer.well_snapshot[16][2] + computer.well_snapshot[19][2], 2);
  stamp_piece(16, 21, 8, 1, 0);
  EXPECT_EQ(computer.well_snapshot[16][2] + computer.well_snapshot[19][2], 0);
}

// The computer calls up a bonus piece by the stack's height in the snapshot: a domino above 10
// rows, a single block above 13 when no domino is left, at most one every second piece.
TEST(Snapshot, BonusPiecesCalledUpByTheStacksHeight) {
  const struct {
    int16_t height;
    uint8_t dominoes, singles, cooldown;
    bool domino, single;
  } cases[] = {
      {10, 1, 1, 0, false, false}, {11, 1, 1, 0, true, false}, {11, 1, 1, 1, false, false}, {20, 1, 1, 0, true, false},
      {13, 0, 1, 0, false, false}, {14, 0, 1, 0, false, true}, {11, 0, 1, 0, false, false}, {14, 0, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << ", " << int{c.dominoes} << " dominoes, "
                                    << int{c.singles} << " singles, cooldown " << int{c.cooldown});
    set_snapshot({});
    computer.well_snapshot[SNAPSHOT_ROWS - c.height][7] = 1;
    program.demo_mode = 1;
    engine.domino_credits = c.dominoes;
    engine.single_credits = c.singles;
    computer.bonus_cooldown = c.cooldown;
    engine.domino_requested = 0;
    engine.single_requested = 0;
    demo_bonus_choice();
    EXPECT_EQ(engine.domino_requested, c.domino ? 1 : 0);
    EXPECT_EQ(engine.single_requested, c.single ? 1 : 0);
    // A call waits two pieces: set to 2 and counted down at once, like any cooldown.
    EXPECT_EQ(computer.bonus_cooldown, c.domino || c.single ? 1 : std::max(0, c.cooldown - 1));
  }
  reset_program_state();
}

TEST(Snapshot, BonusCooldownCountsDownInEveryGame) {
  set_snapshot({});
  engine.domino_credits = 3;
  engine.single_credits = 3;
  computer.bonus_cooldown = 2;
  demo_bonus_choice();
  EXPECT_EQ(computer.bonus_cooldown, 1);
  demo_bonus_choice();
  demo_bonus_choice();
  EXPECT_EQ(computer.bonus_cooldown, 0);
  program.demo_mode = 1;
  demo_bonus_choice();  // an empty well: no call for a bonus piece
  EXPECT_EQ(engine.domino_requested + engine.single_requested, 0);
  program.demo_mode = 0;
}

class Planner : public test::WellTest {
 protected:
  // Paints well rows from the bottom row up (the last string is row 23).
  void paint_well(const std::vector<std::string>& rows) {
    auto row = static_cast<int16_t>(WELL_BOTTOM_ROW - static_cast<int16_t>(rows.size()) + 1);
    for (const auto& cells : rows) fill_row(row++, cells);
  }
  // The falling piece where the game has it: drawn on both pages.
  void place_piece(int16_t column, int16_t row, int16_t kind, int16_t rotation) {
    engine.piece_column = column;
    engine.piece_row = row;
    engine.current_colour = static_cast<uint8_t>(kind < 2 ? kind : 3);
    draw_piece(column, row, kind, rotation, 1);
  }
};

TEST_F(Planner, AimsByHolesThenDepthThenTrialOrder) {
  const std::vector<std::string> notch(4, "#########.");
  const std::vector<std::string> two_columns = {"..#..#....", "..#..#...#", "..#..#...#"};
  const std::vector<std::string> tops = {"....#.....", "..#....#..", "#.#...##.."};
  const std::vector<std::string> full(19, "##########");
  const struct Case {
    const char* what;
    std::vector<std::string> well;
    int16_t kind, rotation, column, row;
    int16_t target_column, target_rotation;
  } cases[] = {
      // Every placement leaves 0 holes; the deepest reference row, 23, is first reached flat
      // against the left wall. The piece's own cells at the entry must not count as stack.
      {"bar in an empty well", {}, 8, 0, 18, 4, 15, 0},
      // Column 14 only fits rotations whose cells start at offset +1: the zigzag lies flat there.
      {"zigzag in an empty well", {}, 9, 0, 18, 4, 14, 0},
      // Equal holes (0), the standing bar's reference row 21 beats the flat one's 19.
      {"bar into a notch", notch, 8, 0, 18, 4, 23, 1},
      {"single block, empty well", {}, 0, 0, 18, 4, 14, 0},
      {"single block, equal columns", two_columns, 0, 0, 18, 4, 16, 0},
      {"domino at the first top cell", tops, 1, 0, 18, 4, 19, 1},
      // Nothing fits at row 5: the targets stay as they were (22, 3).
      {"no room", full, 8, 0, 18, 4, 22, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    paint_well(c.well);
    if (c.well != full) place_piece(c.column, c.row, c.kind, c.rotation);
    engine.piece_column = c.column;
    engine.piece_row = c.row;
    computer.target_column = 22;
    computer.target_rotation = 3;
    plan_placement(c.kind, c.rotation);
    EXPECT_EQ(computer.target_column, c.target_column);
    EXPECT_EQ(computer.target_rotation, c.target_rotation);
    EXPECT_EQ(engine.piece_column, c.column);
    EXPECT_EQ(engine.piece_row, c.row);
  }
}

// The search said as plainly as possible: every rotation in every column from 14, the piece let
// down one row at a time from row 5, the holes of every column counted afresh; fewest holes, then
// the deepest resting row, then the first tried. The planner's quicker drop and hole count must
// agree with it on any well.
TEST_F(Planner, AgreesWithThePlainSearchOnRandomWells) {
  std::mt19937 random(12);
  for (int well = 0; well < 150; ++well) {
    SetUp();
    // Columns of 0 to 14 cells with holes under their tops, so that rows 4 to 9 stay free.
    for (int16_t c = 0; c < 10; ++c) {
      const auto height = static_cast<int16_t>(random() % 15);
      for (int16_t r = 0; r < height; ++r)
        if (r == height - 1 || random() % 4 != 0)
          paint(static_cast<int16_t>(WELL_LEFT_COLUMN + c), static_cast<int16_t>(WELL_BOTTOM_ROW - r), 3);
    }
    // A new random shape for every well: up to nine cells in a 3x3 square, some of them repeated.
    cell_count[RANDOM_SHAPE_KIND] = static_cast<uint8_t>(random() % 8 + 2);
    for (auto& rotation : cell_dx[RANDOM_SHAPE_KIND])
      for (auto& d : rotation) d = static_cast<int8_t>(random() % 3);
    for (auto& rotation : cell_dy[RANDOM_SHAPE_KIND])
      for (auto& d : rotation) d = static_cast<int8_t>(random() % 3);
    for (int16_t kind = 2; kind < 14; ++kind) {
      SCOPED_TRACE(testing::Message() << "well " << well << " kind " << kind);
      engine.piece_column = ENTRY_COLUMN;
      engine.piece_row = ENTRY_ROW;
      computer.target_column = -1;
      plan_placement(kind, 0);
      int16_t best_holes = 400, best_row = 1, column = -1, rotation = -1;
      for (int16_t r = 0; r < 4; ++r) {
        for (int16_t c = 14; c < 24; ++c) {
          if (!snapshot_fits(c, 5, kind, r)) continue;
          int16_t row = 5;
          while (snapshot_fits(c, static_cast<int16_t>(row + 1), kind, r)) ++row;
          stamp_piece(c, row, kind, r, 1);
          const int16_t holes = total_holes();
          stamp_piece(c, row, kind, r, 0);
          if (holes < best_holes || (holes == best_holes && row > best_row)) {
            best_holes = holes;
            best_row = row;
            column = c;
            rotation = r;
          }
        }
      }
      ASSERT_NE(column, -1);
      EXPECT_EQ(computer.target_column, column);
      EXPECT_EQ(computer.target_rotation, rotation);
    }
  }
}

TEST_F(Planner, MovesInTheirOrder) {
  const int16_t now_stamp = -1;  // stands for "the row began at this tick"
  const struct Case {
    int16_t kind, rotation, column, row, stamp_age;
    int16_t target_column, target_rotation, top_row;
    int16_t move;
  } cases[] = {
      {8, 0, 18, 4, 1, 15, 1, 0, MOVE_NONE},          // still in the entry row
      {8, 0, 18, 5, now_stamp, 15, 1, 0, MOVE_NONE},  // the first tick of a row
      {8, 0, 18, 5, 1, 15, 1, 0, MOVE_ROTATE},         {8, 1, 18, 5, 1, 15, 1, 0, MOVE_LEFT},
      {8, 1, 18, 9, 1, 20, 1, 0, MOVE_RIGHT},          {8, 1, 15, 9, 1, 15, 1, 0, MOVE_DROP},
      {1, 0, 18, 12, now_stamp, 15, 1, 10, MOVE_UP},  // the domino ignores the row's first tick
      {1, 1, 18, 11, now_stamp, 15, 1, 10, MOVE_LEFT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " rotation " << c.rotation << " at " << c.column << ","
                                    << c.row);
    engine.piece_column = c.column;
    engine.piece_row = c.row;
    computer.target_column = c.target_column;
    computer.target_rotation = c.target_rotation;
    computer.top_cell_row = c.top_row;
    const uint16_t now = read_tick_count();
    computer.row_tick_stamp = c.stamp_age == now_stamp ? now : static_cast<uint16_t>(now - c.stamp_age);
    EXPECT_EQ(choose_move(c.kind, c.rotation), c.move);
  }
}

TEST_F(Planner, BonusPiecesReplanWhenAtTheirTarget) {
  // The single block stands at its old target; the stack has grown elsewhere since.
  fill_row(23, ".....#....");
  fill_row(22, ".....#....");
  engine.piece_column = 16;
  engine.piece_row = 8;
  computer.target_column = 16;
  computer.target_rotation = 0;
  computer.row_tick_stamp = static_cast<uint16_t>(read_tick_count() - 1);
  EXPECT_EQ(choose_move(0, 0), MOVE_NONE);
  EXPECT_EQ(computer.target_column, 19);
  EXPECT_EQ(choose_move(0, 0), MOVE_RIGHT);
}

TEST_F(Planner, TheChangingPieceReplansAtEveryDecision) {
  paint_well({"###...####", "####..####"});
  engine.morph_on_rotate = 1;
  place_piece(18, 6, 11, 0);
  plan_placement(11, 0);
  const int16_t planned_for_11 = computer.target_column;
  const int16_t rotation_for_11 = computer.target_rotation;
  // The turn made it kind 12 in rotation 2 (drawn so on the screen): the next decision aims
  // for the new kind.
  draw_piece(18, 6, 11, 0, 0);
  copy_page_1_to_0();
  place_piece(18, 6, 12, 2);
  computer.row_tick_stamp = static_cast<uint16_t>(read_tick_count() - 1);
  const int16_t move = choose_move(12, 2);
  const int16_t aimed_column = computer.target_column;
  const int16_t aimed_rotation = computer.target_rotation;
  plan_placement(12, 2);
  EXPECT_EQ(aimed_column, computer.target_column);
  EXPECT_EQ(aimed_rotation, computer.target_rotation);
  ASSERT_TRUE(aimed_column != planned_for_11 || aimed_rotation != rotation_for_11)
      << "the well does not tell the kinds apart";
  EXPECT_EQ(move, aimed_rotation != 2 ? MOVE_ROTATE
                  : aimed_column < 18 ? MOVE_LEFT
                  : aimed_column > 18 ? MOVE_RIGHT
                                      : MOVE_DROP);
}

}  // namespace
