// The computer's fall of a piece: its moves one per repetition, the row times, the drop that
// hides the piece, and the viewer's key or click that ends the demonstration.
#include <gtest/gtest.h>

#include "common/bios_calls.h"
#include "common/program_state.h"
#include "computer/computer_state.h"
#include "computer/demo_game.h"
#include "computer/placement.h"
#include "engine/engine_state.h"
#include "hosts/script.h"
#include "tests/engine/well_fixture.h"

namespace {

class DemoFall : public test::WellTest {
 protected:
  explicit DemoFall(const std::string& script = "") : WellTest(script) {}
  void SetUp() override {
    WellTest::SetUp();
    program.demo_mode = 1;
    engine.current_colour = 8;
  }
  // A piece in a row, as run_demo_piece has it before a row step.
  void place(int16_t column, int16_t row) {
    engine.piece_column = column;
    engine.piece_row = row;
    engine.fall_delay = fall_delay_table[engine.level];
  }
  void press(const char* name) {
    for (const auto& e : pc::key_press_events(name)) t.host.inject(e);
  }
  void mouse_button(pc::HostEventType type, uint8_t button) {
    pc::HostEvent e;
    e.type = type;
    e.button = button;
    t.host.inject(e);
  }
};

TEST_F(DemoFall, AKeyOrTheLeftButtonEndsTheDemonstration) {
  const struct {
    const char* what;
    bool key;
    uint8_t button;
    bool ends;
  } cases[] = {{"a key", true, 0, true}, {"the left button", false, 0, true}, {"the right button", false, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    program.mouse_present = 1;
    place(18, 6);
    computer.target_column = 15;
    computer.target_rotation = 0;
    if (c.key) press("a");
    else mouse_button(pc::HostEventType::mouse_down, c.button);
    int16_t kind = 8;
    demo_row_step(kind, 0);
    if (!c.key) mouse_button(pc::HostEventType::mouse_up, c.button);
    EXPECT_EQ(program.abort_requested, c.ends ? 1 : 0);
    EXPECT_EQ(engine.piece_column, c.ends ? 18 : 15) << "moves made";
  }
}

// Esc typed while the first move's key is held, two seconds behind the boss screen, then Esc and
// C there: interrupted, and back.
class DemoFallBehindTheBoss : public DemoFall {
 protected:
  DemoFallBehindTheBoss() : DemoFall("wait 80\nkey Esc\nwait 2000\nkey Esc\nkey c\n") {}
};

TEST_F(DemoFallBehindTheBoss, EscHidesTheDemonstrationAndItGoesOn) {
  program.page_store_a.reset(new uint8_t[PAGE_STORE_BYTES]);
  program.page_store_b.reset(new uint8_t[PAGE_STORE_BYTES]);
  place(18, 6);
  computer.target_column = 15;
  computer.target_rotation = 0;
  int16_t kind = 8;
  demo_row_step(kind, 0);
  EXPECT_EQ(program.abort_requested, 0);
  // The first move in the row's second tick, then the second, chosen before the key was read, is
  // made after the boss screen; the row's time ran out behind it, so the row ends there.
  EXPECT_EQ(engine.piece_column, 16);
  EXPECT_EQ(engine.fall_delay, fall_delay_table[0]);
  EXPECT_GE(now_ms(), 2080u);
  EXPECT_EQ(row_text(0, 6), ".####.....");
  EXPECT_EQ(rows(1, 4), rows(0, 4)) << "page 1 is the shown page again";
}

TEST_F(DemoFall, MovesOnePerRepetitionThenTheDropHidesThePiece) {
  place(18, 6);
  computer.target_column = 15;
  computer.target_rotation = 0;
  const uint64_t start = now_ms();
  int16_t kind = 8;
  demo_row_step(kind, 0);
  const uint64_t took = now_ms() - start;
  EXPECT_EQ(engine.piece_column, 15);
  EXPECT_EQ(engine.fall_delay, 0) << "dropped";
  // Up to one tick before the first move, then three moves each held 50 ms; the drop ends the
  // row at once.
  EXPECT_GE(took, 150u);
  EXPECT_LT(took, 150u + 55u + 10u);
  // Neither page shows the piece any more.
  EXPECT_EQ(rows(0, 6), rows(1, 6));
  EXPECT_EQ(row_text(0, 6), "..........");
  // A dropped piece makes no more row steps: no time passes.
  const uint64_t before = now_ms();
  demo_row_step(kind, 0);
  EXPECT_EQ(now_ms(), before);
}

TEST_F(DemoFall, RowTimesAtLevelNineAndForTheDomino) {
  engine.level = 9;
  int ones = 0;
  int twos = 0;
  for (int i = 0; i < 60; ++i) {
    place(18, 4);  // no moves in the entry row
    int16_t kind = 8;
    const uint16_t start = read_tick_count();
    demo_row_step(kind, 0);
    const auto ticks = static_cast<uint16_t>(read_tick_count() - start);
    ones += ticks == 1;
    twos += ticks == 2;
  }
  EXPECT_EQ(ones + twos, 60);
  EXPECT_GT(ones, twos);
  EXPECT_GT(twos, 5);

  // The domino takes 10 ticks a row at every level; held where it is (at its target, level with
  // the top of the stack) it makes no move.
  for (const int16_t level : {int16_t{0}, int16_t{9}}) {
    SetUp();
    engine.level = level;
    place(20, 12);
    computer.top_cell_column = 20;
    computer.top_cell_row = 11;
    computer.target_column = 20;
    computer.target_rotation = 1;
    int16_t kind = 1;
    engine.current_colour = 1;
    const uint16_t start = read_tick_count();
    demo_row_step(kind, 1);
    EXPECT_EQ(static_cast<uint16_t>(read_tick_count() - start), 10) << "level " << level;
    EXPECT_EQ(engine.piece_column, 20);
    EXPECT_EQ(engine.piece_row, 12);
  }
}

TEST_F(DemoFall, APieceComesToRestWhereThePlanSaid) {
  for (int16_t row = 20; row <= 23; ++row) fill_row(row, "##.#######");
  int16_t kind = 8;
  engine.piece_column = 18;
  engine.current_colour = 8;
  run_demo_piece(kind, 0);
  // The bar stands in the gap (reference row 21 beats the flat bar's 19 on top) and completes
  // the four rows, which are cleared.
  EXPECT_EQ(rows(1, 4), std::vector<std::string>(20, ".........."));
  EXPECT_EQ(rows(0, 4), rows(1, 4));
  EXPECT_EQ(engine.rows_cleared, 4);
}

}  // namespace
