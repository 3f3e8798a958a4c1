#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "display/pages.h"
#include "engine/engine_state.h"
#include "engine/special_pieces.h"
#include "platform/bios.h"
#include "platform/runtime.h"
#include "sound/sound_state.h"
#include "tests/support/test_machine.h"

namespace {

constexpr int EMPTY = 8;
constexpr int WELL_LEFT = 240;

// A cell picture as the block patterns have it: rows 0-10 and columns 0-14 in the colour, the
// right column and the bottom row black.
int cell_pixel(int colour, int dx, int dy) { return dx == 15 || dy == 11 ? 0 : colour; }

// How many random numbers `run` draws.
int draws_of(const std::function<void()>& run) {
  pc::seed_random(99);
  run();
  const int next = pc::random_number();
  pc::seed_random(99);
  for (int n = 0; n < 100000; ++n)
    if (pc::random_number() == next) return n;
  return -1;
}

class Collapse : public ::testing::Test {
 protected:
  void SetUp() override {
    t.graphics_mode();
    sound = SoundState{};
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) t.set_pixel(0, x, y, static_cast<uint8_t>((x + y) % 7));
    // The empty well as the game paints it: grey cells in a black grid, whose top line (48)
    // the collapse carries down with the top block of a column.
    for (int x = WELL_LEFT - 1; x < WELL_LEFT + 160; ++x) t.set_pixel(0, x, 48, 0);
    for (int y = 48; y <= 288; ++y) t.set_pixel(0, WELL_LEFT - 1, y, 0);
    for (int c = 0; c < 10; ++c)
      for (int r = 4; r <= 23; ++r) paint_cell(c, r, EMPTY);
  }
  void TearDown() override { sound = SoundState{}; }
  void paint_cell(int c, int r, int colour) {
    for (int dy = 0; dy < 12; ++dy)
      for (int dx = 0; dx < 16; ++dx)
        t.set_pixel(0, WELL_LEFT + 16 * c + dx, 12 * r + 1 + dy, static_cast<uint8_t>(cell_pixel(colour, dx, dy)));
  }
  // The colour of a cell, or -1 when it is not a clean cell picture.
  int cell(int c, int r) const {
    const int colour = t.pixel(0, WELL_LEFT + 16 * c, 12 * r + 1);
    for (int dy = 0; dy < 12; ++dy)
      for (int dx = 0; dx < 16; ++dx)
        if (t.pixel(0, WELL_LEFT + 16 * c + dx, 12 * r + 1 + dy) != cell_pixel(colour, dx, dy)) return -1;
    return colour;
  }
  std::vector<int> column(int c) const {
    std::vector<int> out;
    for (int r = 4; r <= 23; ++r) out.push_back(cell(c, r));
    return out;
  }
  test::TestMachine t;
};

// Rows 4 to 23 of a column: empty but for the given rows.
std::vector<int> column_with(std::initializer_list<std::pair<int, int>> blocks) {
  std::vector<int> out(20, EMPTY);
  for (const auto& [row, colour] : blocks) out[static_cast<size_t>(row - 4)] = colour;
  return out;
}

TEST_F(Collapse, BlocksDropToTheBottomInTheirOrderOneMovePerEmptyCell) {
  for (const uint8_t on : {uint8_t{1}, uint8_t{0}}) {
    SetUp();
    sound.sound_on = on;
    paint_cell(3, 10, 2);
    paint_cell(3, 11, 3);
    paint_cell(3, 15, 4);
    const size_t events_before = t.host.speaker_events().size();
    const pc::PitTime start = t.machine.now();
    const int draws = draws_of([] { collapse_column(3); });
    const pc::PitTime took = t.machine.now() - start;

    EXPECT_EQ(column(3), column_with({{21, 2}, {22, 3}, {23, 4}})) << "sound " << int{on};
    for (int c : {2, 4}) EXPECT_EQ(column(c), column_with({})) << "column " << c;
    // 11 moves, one per empty cell below row 10, each 3 ms; a noise step each with sound on.
    EXPECT_GE(took, pc::pit_from_ms(33));
    EXPECT_LT(took, pc::pit_from_ms(36));
    EXPECT_EQ(draws, on ? 11 : 0);
    const auto& events = t.host.speaker_events();
    if (on) {
      ASSERT_GT(events.size(), events_before);
      EXPECT_FALSE(events.back().sounding);
      for (size_t i = events_before; i + 1 < events.size(); ++i) {
        EXPECT_LE(events[i].divisor, 1193181 / 2000);
        EXPECT_GE(events[i].divisor, 1193181 / 11999);
      }
    } else {
      EXPECT_EQ(events.size(), events_before);
    }
  }
}

TEST_F(Collapse, FullOrEmptyColumnsDoNotMove) {
  for (int r = 4; r <= 23; ++r) paint_cell(0, r, 2 + r % 5);
  const auto full = column(0);
  const int draws = draws_of([] {
    collapse_column(0);
    collapse_column(1);
  });
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(column(0), full);
  EXPECT_EQ(column(1), column_with({}));
  EXPECT_TRUE(t.host.speaker_events().empty());
}

std::vector<std::set<int>> bottoms_seen;
std::set<int> columns_at_bottom() {
  std::set<int> done;
  for (int c = 0; c < 10; ++c)
    if (pc::machine().adapter().pixel(0, WELL_LEFT + 16 * c, 12 * 23 + 1) != EMPTY) done.insert(c);
  return done;
}
void record_bottoms() { bottoms_seen.push_back(columns_at_bottom()); }

TEST_F(Collapse, ColumnsGoFromTheWallsInwards) {
  // A block in row 5 of every column: 18 moves, about one tick per column.
  for (int c = 0; c < 10; ++c) paint_cell(c, 5, 2 + c % 5);
  bottoms_seen.clear();
  const pc::TickHandler saved = pc::get_tick_vector();
  pc::set_tick_vector(&record_bottoms);
  collapse_columns();
  pc::set_tick_vector(saved);
  ASSERT_GE(bottoms_seen.size(), 8u);
  const int order[] = {0, 9, 1, 8, 2, 7, 3, 6, 4, 5};
  for (const auto& done : bottoms_seen) {
    const auto n = static_cast<std::ptrdiff_t>(done.size());
    EXPECT_EQ(done, std::set<int>(order, order + n)) << "a prefix of the order";
  }
  for (int c = 0; c < 10; ++c) EXPECT_EQ(column(c), column_with({{23, 2 + c % 5}})) << c;
}

TEST(Rubble, DrawsSevenPatternsAndColumnsPerRowPatternFirst) {
  test::TestMachine t;
  t.graphics_mode();
  engine.rubble_height_option = 0;
  EXPECT_EQ(draws_of(&lay_rubble), 0);
  engine.rubble_height_option = 5;
  EXPECT_EQ(draws_of(&lay_rubble), 15 * 7 * 2);
  EXPECT_EQ(display.draw_page, 0);
  engine.rubble_height_option = 0;
}

}  // namespace
