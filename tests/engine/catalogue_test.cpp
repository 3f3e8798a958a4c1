#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/program_state.h"
#include "engine/catalogue.h"
#include "engine/engine_state.h"
#include "engine/scoring.h"
#include "engine/well.h"
#include "machine/runtime.h"
#include "tests/engine/well_fixture.h"
#include "tests/support/test_machine.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

Cells cells_of(int kind, int rotation) {
  Cells out;
  for (int i = 0; i < cell_count[kind]; ++i) out.insert({cell_dx[kind][rotation][i], cell_dy[kind][rotation][i]});
  return out;
}

// The figure moved so that its leftmost column and top row are 0.
Cells normalised(const Cells& cells) {
  int min_x = 99, min_y = 99;
  for (const auto& [x, y] : cells) {
    min_x = std::min(min_x, x);
    min_y = std::min(min_y, y);
  }
  Cells out;
  for (const auto& [x, y] : cells) out.insert({x - min_x, y - min_y});
  return out;
}

// A quarter turn counter-clockwise as seen on the screen, where y grows downwards.
Cells turned(const Cells& cells) {
  Cells out;
  for (const auto& [x, y] : cells) out.insert({y, -x});
  return out;
}

class Catalogue : public ::testing::Test {
 protected:
  test::TestMachine t;
};

// Offsets written as "(dx,dy) (dx,dy) ...".
Cells parse_cells(const std::string& text, int* listed = nullptr) {
  Cells out;
  std::istringstream in(text);
  char open = 0, comma = 0, close = 0;
  int x = 0, y = 0, n = 0;
  while (in >> open >> x >> comma >> y >> close) {
    out.insert({x, y});
    ++n;
  }
  if (listed != nullptr) *listed = n;
  return out;
}

// The catalogue written out once, piece by piece, and checked on what the program does with it:
// the cells a drawn piece covers on the screen and the entry points it earns.
class CatalogueOnScreen : public test::WellTest {};

TEST_F(CatalogueOnScreen, EveryKindDrawsItsCellsAndEarnsItsEntryPoints) {
  const struct {
    int kind;
    int points;
    const char* rotations[4];
  } kinds[] = {
      {0, 0, {"(1,0)", "(1,0)", "(1,0)", "(1,0)"}},
      {1, 0, {"(0,0) (1,0)", "(0,-1) (0,0)", "(0,0) (1,0)", "(0,-1) (0,0)"}},
      {2, 1, {"(0,0) (1,0) (2,0)", "(1,-1) (1,0) (1,1)", "(0,0) (1,0) (2,0)", "(1,-1) (1,0) (1,1)"}},
      {3, 2, {"(0,0) (1,0) (1,1)", "(1,0) (2,0) (1,1)", "(1,-1) (1,0) (2,0)", "(0,0) (1,0) (1,-1)"}},
      {4,
       2,
       {"(0,0) (1,0) (2,0) (2,1)", "(0,1) (0,0) (0,-1) (1,-1)", "(0,0) (0,1) (1,1) (2,1)", "(2,-1) (2,0) (2,1) (1,1)"}},
      {5,
       2,
       {"(0,1) (1,1) (2,1) (2,0)", "(1,-1) (2,-1) (2,0) (2,1)", "(0,1) (0,0) (1,0) (2,0)", "(0,-1) (0,0) (0,1) (1,1)"}},
      {6,
       1,
       {"(0,0) (1,0) (0,1) (1,1)", "(0,0) (1,0) (0,1) (1,1)", "(0,0) (1,0) (0,1) (1,1)", "(0,0) (1,0) (0,1) (1,1)"}},
      {7,
       1,
       {"(0,0) (1,0) (2,0) (1,1)", "(1,0) (1,1) (1,2) (2,1)", "(1,0) (0,1) (1,1) (2,1)", "(1,0) (0,1) (1,1) (1,2)"}},
      {8,
       1,
       {"(0,0) (1,0) (2,0) (3,0)", "(1,-1) (1,0) (1,1) (1,2)", "(0,0) (1,0) (2,0) (3,0)", "(1,-1) (1,0) (1,1) (1,2)"}},
      {9,
       4,
       {"(1,0) (2,0) (2,1) (3,1)", "(2,0) (2,1) (1,1) (1,2)", "(1,0) (2,0) (2,1) (3,1)", "(2,0) (2,1) (1,1) (1,2)"}},
      {10,
       4,
       {"(1,1) (2,1) (2,0) (3,0)", "(1,0) (1,1) (2,1) (2,2)", "(1,1) (2,1) (2,0) (3,0)", "(1,0) (1,1) (2,1) (2,2)"}},
      {11,
       5,
       {"(0,0) (1,0) (1,1) (2,1)", "(0,0) (1,1) (2,1) (2,0)", "(0,0) (1,0) (2,0) (2,1)", "(0,0) (1,0) (2,0) (1,1)"}},
      {12,
       5,
       {"(0,0) (1,0) (2,0) (1,1) (1,2)", "(0,0) (0,1) (1,1) (2,1) (0,2)", "(1,0) (1,1) (0,2) (1,2) (2,2)",
        "(0,1) (1,1) (2,0) (2,1) (2,2)"}},
      // The random shape as the program starts: (1,1) then eight times (0,0).
      {13,
       10,
       {"(1,1) (0,0) (0,0) (0,0) (0,0) (0,0) (0,0) (0,0) (0,0)",
        "(1,1) (0,0) (0,0) (0,0) (0,0) (0,0) (0,0) (0,0) (0,0)",
        "(1,1) (0,0) (0,0) (0,0) (0,0) (0,0) (0,0) (0,0) (0,0)",
        "(1,1) (0,0) (0,0) (0,0) (0,0) (0,0) (0,0) (0,0) (0,0)"}},
  };
  constexpr int16_t COLUMN = 18, ROW = 10;
  for (const auto& k : kinds) {
    for (int16_t r = 0; r < 4; ++r) {
      SetUp();
      int listed = 0;
      const Cells expected = parse_cells(k.rotations[r], &listed);
      EXPECT_EQ(cell_count[k.kind], listed) << "kind " << k.kind;
      engine.current_colour = 3;
      draw_piece(COLUMN, ROW, static_cast<int16_t>(k.kind), r, 1);
      // Read back every cell around the piece, beyond the reach of any kind, on the shown page.
      Cells shown;
      for (int dy = -3; dy <= 4; ++dy)
        for (int dx = -2; dx <= 5; ++dx)
          if (row_text(0, static_cast<int16_t>(ROW + dy))[static_cast<size_t>(COLUMN - WELL_LEFT_COLUMN + dx)] == '#')
            shown.insert({dx, dy});
      EXPECT_EQ(shown, expected) << "kind " << k.kind << " rotation " << r;
    }
    // Entry points times the level plus one.
    engine.score = 0;
    engine.level = 2;
    add_entry_points(static_cast<int16_t>(k.kind));
    EXPECT_EQ(engine.score, static_cast<uint32_t>(3 * k.points)) << "kind " << k.kind;
  }
}

// Every cell of every rotation lies in the rectangle that moves carry to the screen (dx 0..3,
// dy -1..2, with one cell of motion around that), so that an erase never leaves a cell behind.
TEST_F(Catalogue, EveryCellLiesWithinTheReachOfTheMovesRectangle) {
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    for (int r = 0; r < 4; ++r) {
      if (kind < RANDOM_SHAPE_KIND) {
        EXPECT_EQ(cells_of(kind, r).size(), cell_count[kind]) << kind << "/" << r;  // no cell twice
      }
      for (int i = 0; i < cell_count[kind]; ++i) {
        EXPECT_TRUE(cell_dx[kind][r][i] >= 0 && cell_dx[kind][r][i] <= 3) << kind << "/" << r << "/" << i;
        EXPECT_TRUE(cell_dy[kind][r][i] >= -1 && cell_dy[kind][r][i] <= 2) << kind << "/" << r << "/" << i;
      }
    }
  }
}

TEST_F(Catalogue, EachRotationIsAQuarterTurnOfThePreviousExceptTheChangingPiece) {
  for (int kind = 0; kind <= 12; ++kind) {
    if (kind == 11) continue;
    for (int r = 0; r < 4; ++r)
      EXPECT_EQ(normalised(turned(cells_of(kind, r))), normalised(cells_of(kind, (r + 1) % 4))) << kind << "/" << r;
  }
  // Kind 11: a zigzag, two cells over a lone corner cell, an L and a T.
  EXPECT_EQ(cells_of(11, 0), (Cells{{0, 0}, {1, 0}, {1, 1}, {2, 1}}));
  EXPECT_EQ(cells_of(11, 1), (Cells{{0, 0}, {1, 1}, {2, 1}, {2, 0}}));
  EXPECT_EQ(cells_of(11, 2), (Cells{{0, 0}, {1, 0}, {2, 0}, {2, 1}}));
  EXPECT_EQ(cells_of(11, 3), (Cells{{0, 0}, {1, 0}, {2, 0}, {1, 1}}));
}

// Kinds picked from fixed seeds, worked out by hand from the generator's draws (r1, r2, ... of
// seed_random(seed)), each pick becoming the preview the next one must differ from. Every pick
// draws once for the demonstration test, once for the kind (mod 13 below level 4, else mod 14),
// once more when that kind is below 2 (then 3 + r mod 10), and 1 + 2n for a random shape of n
// cells; a kind equal to the preview is drawn again.
TEST_F(Catalogue, FixedSeedsGiveTheKindsWorkedOutByHand) {
  struct Case {
    const char* what;
    uint32_t seed;
    int16_t level;
    uint8_t demo;
    std::vector<uint16_t> kinds;
    int next_draw;  // the draw after the last pick: not one more or less was taken
  };
  const Case cases[] = {
      // Seed 9, level 0: 20472 (mod 6 = 0, but no demonstration), 11155 -> 1 -> 11119 -> 12;
      // 13471, 22102 -> 2; 13534, 13197 -> 2 = preview, again: 7146, 16165 -> 6; 2265, 24957 -> 10;
      // 29561, 3711 -> 6; 30478, 23025 -> 2.
      {"a game at level 0", 9, 0, 0, {12, 2, 6, 10, 6, 2}, 16427},
      // Seed 3, demonstration: 17747 (mod 6 = 5), 7107 -> 9; 10365, 8312 -> 5; 20622 (mod 6 = 0) -> 2.
      {"a demonstration", 3, 0, 1, {9, 5, 2}, 15796},
      // Seed 8, level 5: 3634, 26864 -> 12; 10994, 18073 -> 13 with 27316 -> 6 cells (below);
      // 18605, 29075 -> 11.
      {"level 5 with a random shape", 8, 5, 0, {12, 13, 11}, 15365},
  };
  for (const Case& c : cases) {
    engine.next_kind = 0;
    program.demo_mode = c.demo;
    pc::seed_random(c.seed);
    std::vector<uint16_t> kinds;
    for (size_t i = 0; i < c.kinds.size(); ++i) {
      engine.next_kind = choose_kind(c.level);
      kinds.push_back(engine.next_kind);
      if (engine.next_kind == 13) {
        // Cells from the pairs (24833, 6231), (19468, 12075), (6589, 1701), (11078, 287),
        // (28176, 11887), (24759, 6906), each mod 3; rotation 1 turns each (x, y) to (y, 2 - x).
        EXPECT_EQ(cell_count[13], 6) << c.what;
        EXPECT_EQ(cells_of(13, 0), (Cells{{2, 0}, {1, 0}, {1, 0}, {2, 2}, {0, 1}, {0, 0}})) << c.what;
        EXPECT_EQ(cells_of(13, 1), (Cells{{0, 0}, {0, 1}, {0, 1}, {2, 0}, {1, 2}, {0, 2}})) << c.what;
      }
    }
    EXPECT_EQ(kinds, c.kinds) << c.what;
    EXPECT_EQ(pc::random_number(), c.next_draw) << c.what;
  }
}

TEST_F(Catalogue, KindsTwoToThirteenNeverTheLastPreview) {
  pc::seed_random(99);
  std::set<int> seen_low, seen_high;
  for (int i = 0; i < 4000; ++i) {
    const auto level = static_cast<int16_t>(i % 10);
    const uint16_t kind = choose_kind(level);
    ASSERT_GE(kind, 2);
    ASSERT_LE(kind, 13);
    ASSERT_NE(kind, engine.next_kind);
    if (level < 4) {
      ASSERT_NE(kind, 13);
    }
    (level < 4 ? seen_low : seen_high).insert(kind);
    engine.next_kind = kind;
  }
  EXPECT_EQ(seen_low.size(), 11u);   // 2 to 12
  EXPECT_EQ(seen_high.size(), 12u);  // 2 to 13
}

TEST_F(Catalogue, TheDemonstrationShortcutMayRepeatKindTwo) {
  program.demo_mode = 1;
  engine.next_kind = 2;
  pc::seed_random(5);
  int twos = 0;
  for (int i = 0; i < 600; ++i) twos += choose_kind(0) == 2 ? 1 : 0;
  EXPECT_GT(twos, 60);  // about one pick in six
}

TEST_F(Catalogue, RandomShapesTurnWithinTheirBox) {
  pc::seed_random(7);
  int built = 0;
  for (int i = 0; i < 2000 && built < 50; ++i) {
    engine.next_kind = choose_kind(9);
    if (engine.next_kind != 13) continue;
    ++built;
    const int n = cell_count[13];
    ASSERT_GE(n, 2);
    ASSERT_LE(n, 9);
    for (int r = 1; r < 4; ++r) {
      for (int c = 0; c < n; ++c) {
        EXPECT_EQ(cell_dx[13][r][c], cell_dy[13][r - 1][c]);
        EXPECT_EQ(cell_dy[13][r][c], 2 - cell_dx[13][r - 1][c]);
        EXPECT_TRUE(cell_dx[13][r][c] >= 0 && cell_dx[13][r][c] <= 2);
      }
    }
  }
  EXPECT_EQ(built, 50);
}

}  // namespace
