#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "common/program_state.h"
#include "engine/catalogue.h"
#include "engine/engine_state.h"
#include "platform/runtime.h"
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

TEST_F(Catalogue, CountsPointsAndTheReachOfEveryCell) {
  const uint8_t counts[KIND_COUNT] = {1, 2, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 5, 9};
  const uint8_t points[KIND_COUNT] = {0, 0, 1, 2, 2, 2, 1, 1, 1, 4, 4, 5, 5, 10};
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    EXPECT_EQ(cell_count[kind], counts[kind]) << kind;
    EXPECT_EQ(piece_points[kind], points[kind]) << kind;
    for (int r = 0; r < 4; ++r) {
      if (kind < RANDOM_SHAPE_KIND) {
        EXPECT_EQ(cells_of(kind, r).size(), cell_count[kind]) << kind << "/" << r;  // no cell twice
      }
      // The rectangle that moves carry to the screen covers dx 0..3 and dy -1..2 (with one cell of
      // motion around that), and the erase must lie within it.
      for (int i = 0; i < cell_count[kind]; ++i) {
        EXPECT_TRUE(cell_dx[kind][r][i] >= 0 && cell_dx[kind][r][i] <= 3) << kind << "/" << r << "/" << i;
        EXPECT_TRUE(cell_dy[kind][r][i] >= -1 && cell_dy[kind][r][i] <= 2) << kind << "/" << r << "/" << i;
      }
    }
  }
  EXPECT_EQ(cells_of(13, 0), (Cells{{1, 1}, {0, 0}}));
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

// The generator as described: one draw for the demonstration test, one for the kind, one more
// when that was below 2, and 1 + 2n for a random shape of n cells.
struct Model {
  uint16_t next_kind = 0;
  bool demo = false;
  std::vector<std::pair<int, int>> shape;  // rotation 0 of the last random shape
  int pick(int level) {
    for (;;) {
      if (pc::random_number() % 6 == 0 && demo) return 2;
      int k = level < 4 ? pc::random_number() % 13 : pc::random_number() % 14;
      if (k < 2) k = pc::random_number() % 10 + 3;
      if (k == next_kind) continue;
      if (k == 13) {
        const int n = pc::random_number() % 8 + 2;
        shape.clear();
        for (int i = 0; i < n; ++i) {
          const int x = pc::random_number() % 3;
          shape.push_back({x, pc::random_number() % 3});
        }
      }
      return k;
    }
  }
};

TEST_F(Catalogue, TheSameSeedGivesTheSameKindsInTheDrawOrder) {
  for (const bool demo : {false, true}) {
    Model model;
    model.demo = demo;
    program.demo_mode = demo ? 1 : 0;
    std::vector<int> expected;
    std::vector<std::vector<std::pair<int, int>>> expected_shapes;
    pc::seed_random(1234);
    for (int i = 0; i < 3000; ++i) {
      model.next_kind = static_cast<uint16_t>(model.pick(i % 10));
      expected.push_back(model.next_kind);
      expected_shapes.push_back(model.next_kind == 13 ? model.shape : std::vector<std::pair<int, int>>{});
    }
    const int after_model = pc::random_number();

    engine.next_kind = 0;
    pc::seed_random(1234);
    for (int i = 0; i < 3000; ++i) {
      engine.next_kind = choose_kind(static_cast<int16_t>(i % 10));
      ASSERT_EQ(engine.next_kind, expected[static_cast<size_t>(i)]) << "pick " << i;
      if (engine.next_kind == 13) {
        const auto& shape = expected_shapes[static_cast<size_t>(i)];
        ASSERT_EQ(cell_count[13], shape.size());
        for (size_t c = 0; c < shape.size(); ++c) {
          ASSERT_EQ(cell_dx[13][0][c], shape[c].first);
          ASSERT_EQ(cell_dy[13][0][c], shape[c].second);
        }
      }
    }
    EXPECT_EQ(pc::random_number(), after_model);  // not one draw more or less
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
