// The moves of the piece in play that the player's fall and the computer's share.
#include <gtest/gtest.h>

#include "engine/piece_controller.h"
#include "tests/engine/well_fixture.h"

namespace {

class PieceControl : public test::WellTest {};

// The player may not lift a piece at the top level; the computer lifts at every level. A lift
// that does not fit is made by neither.
TEST_F(PieceControl, TheLiftAtTheTopLevelIsTheComputersAlone) {
  const struct {
    int16_t level;
    bool at_every_level;
    bool blocked_above;
    int16_t row_after;
  } cases[] = {
      {MAX_LEVEL - 1, false, false, 9},
      {MAX_LEVEL, false, false, 10},
      {MAX_LEVEL, true, false, 9},
      {0, true, false, 9},
      {0, true, true, 10},
      {0, false, true, 10},
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.blocked_above) paint(18, 9, 3);
    engine.level = c.level;
    engine.piece_column = 18;
    engine.piece_row = 10;
    engine.current_colour = 2;
    int16_t kind = 6;  // the square, cells (18-19, row-row+1)
    PieceController piece{kind, 0};
    piece.lift(c.at_every_level);
    EXPECT_EQ(engine.piece_row, c.row_after)
        << "level " << c.level << ", every level " << c.at_every_level << ", blocked " << c.blocked_above;
    EXPECT_EQ(row_text(0, c.row_after), "...##.....") << "shown where it is";
  }
}

}  // namespace
