#include <gtest/gtest.h>

#include "common/bios_calls.h"
#include "common/program_state.h"
#include "common/shell_calls.h"
#include "machine/bios.h"
#include "machine/runtime.h"
#include "play/falling_piece.h"
#include "tests/engine/well_fixture.h"

namespace {

TEST(PieceKeys, MatchedOnTheCharacterOrElseTheScanCode) {
  using C = PieceCommand;
  const struct {
    uint16_t key;
    PieceCommand command;
  } cases[] = {
      {0x011B, C::boss_screen},  {0x3920, C::drop},         {0x5230, C::drop},        {0x0B30, C::drop},
      {0x4F31, C::move_left},    {0x0231, C::move_left},    {0x4B34, C::move_left},   {0x0837, C::move_left},
      {0x5133, C::move_right},   {0x4D36, C::move_right},   {0x0A39, C::move_right},  {0x4C35, C::rotate},
      {0x4838, C::lift},         {0x5032, C::step_down},    {0x2044, C::step_down},   {0x2064, C::step_down},
      {0x0D2B, C::faster},       {0x4E2B, C::faster},       {0x314E, C::player_name}, {0x316E, C::player_name},
      {0x1F53, C::sound_toggle}, {0x1F73, C::sound_toggle}, {0x4B00, C::move_left},   {0x4F00, C::move_left},
      {0x4D00, C::move_right},   {0x5100, C::move_right},   {0x5000, C::rotate},      {0x4800, C::lift},
      {0x3B00, C::call_single},  {0x3C00, C::call_domino},  {0x1000, C::quit},        {0x1E00, C::abort_game},
      {0x0F00, C::bonus_points}, {0x0F09, C::none},         {0x1E61, C::none},        {0x1071, C::none},
      {0x4BE0, C::none},         {0x48E0, C::none},         {0x1C0D, C::none},        {0x4700, C::none},
  };
  for (const auto& c : cases) EXPECT_EQ(piece_command(c.key), c.command) << std::hex << c.key;
}

TEST(PieceKeys, OnlyTheArrowsAndTheKeypadSlideADroppedPiece) {
  const struct {
    uint16_t key;
    int slide;
  } cases[] = {{0x4B00, -1}, {0x4737, -1}, {0x4B34, -1}, {0x4F31, -1}, {0x4D00, 1},
               {0x4939, 1},  {0x4D36, 1},  {0x5133, 1},  {0x0837, 0},  {0x0531, 0},
               {0x4F00, 0},  {0x5100, 0},  {0x011B, 0},  {0x1E00, 0},  {0x0734, 0}};
  for (const auto& c : cases) EXPECT_EQ(slide_for_key(c.key), c.slide) << std::hex << c.key;
}

class FallingPiece : public test::WellTest {
 protected:
  explicit FallingPiece(const std::string& script = "") : WellTest(script) {}
  void SetUp() override {
    WellTest::SetUp();
    engine.piece_column = 18;
  }
  void press(const char* name) {
    for (const auto& e : pc::key_press_events(name)) t.host.inject(e);
  }
  // A piece resting in a row, as player_step finds it.
  void place(int16_t column, int16_t row, uint8_t colour) {
    engine.piece_column = column;
    engine.piece_row = row;
    engine.fall_delay = fall_delay_table[engine.level];
    program.current_colour = colour;
  }
};

TEST_F(FallingPiece, AWholeFallWaitsTheFallDelayInEveryRowButTheFirst) {
  program.current_colour = 6;
  const uint64_t start = now_ms();
  fall_piece(6, 0);  // the square: rows 5 to 22 with ten ticks each, then the 300 ms of clearing
  const uint64_t took = now_ms() - start;
  EXPECT_GE(took, 18u * 9u * 55u + 300u);
  EXPECT_LE(took, 18u * 10u * 55u + 300u + 60u);
  EXPECT_EQ(row_text(0, 22), "...##.....");
  EXPECT_EQ(row_text(0, 23), "...##.....");
  EXPECT_EQ(rows(0, 4), rows(1, 4));
  EXPECT_EQ(t.pixel(0, 16 * 18 + 1, 12 * 22 + 2), 4);  // pattern 6 pixel (1,1)
}

TEST_F(FallingPiece, ADropWithASlideMovesOffALedgeAndFallsFurther) {
  fill_row(15, "...###....");  // a ledge under the entry column
  program.current_colour = 2;
  press("Space");
  press("Left");  // read while the piece falls unseen
  fall_piece(2, 0);
  EXPECT_EQ(row_text(0, 14), "..........");
  EXPECT_EQ(row_text(0, 15), "...###....");
  EXPECT_EQ(row_text(0, 23), "###.......");
  EXPECT_EQ(engine.piece_column, 15);
  EXPECT_EQ(engine.slide_left, 0);
  EXPECT_EQ(engine.slide_right, 0);
  EXPECT_EQ(well_pixels(0), well_pixels(1));
}

TEST_F(FallingPiece, DuringADropOtherKeysAreReadAndLost) {
  program.current_colour = 2;
  press("Space");
  press("7");  // the top row's 7 moves left while the piece waits, but does not slide it
  press("Esc");
  press("End");  // End moves left too, but is no slide key
  fall_piece(2, 0);
  EXPECT_EQ(row_text(0, 23), "...###....");
  EXPECT_FALSE(pc::bios_key_waiting());
}

TEST_F(FallingPiece, ADominoFallsThroughTheStackAndCutsItsPath) {
  paint(20, 5, 5);
  for (int16_t r = 10; r <= 12; ++r) paint(20, r, 5);
  fill_row(20, "##.#######");
  program.current_colour = 1;
  press("Right");  // in row 5, into the block beside it
  fall_piece(1, 0);
  for (int16_t r = 4; r <= 19; ++r) EXPECT_EQ(row_text(0, r), "..........") << r;
  EXPECT_EQ(row_text(0, 20), "##.#..####");
  EXPECT_EQ(row_text(0, 23), "....##....");
  EXPECT_EQ(t.pixel(0, 16 * 19 + 1, 12 * 23 + 2), 13);  // pattern 1, drawn over the floor
  EXPECT_EQ(well_pixels(0), well_pixels(1));
}

TEST_F(FallingPiece, AbortLeavesThePieceInPlaceWithoutClearing) {
  fill_row(23, "###...####");
  program.current_colour = 2;
  press("Alt+A");
  fall_piece(2, 0);
  EXPECT_EQ(program.abort_requested, 1);
  EXPECT_EQ(row_text(0, 5), "...###....");
  EXPECT_EQ(row_text(0, 23), "###...####");
  EXPECT_EQ(engine.rows_cleared, 0);
}

// The piece left in place is told as it lies, turned, not in the last landed piece's rotation.
TEST_F(FallingPiece, AbortKeepsTheRotationThePieceWasLeftIn) {
  engine.piece_rotation = 0;
  program.current_colour = 2;
  press("Down");
  press("Alt+A");
  fall_piece(2, 0);
  ASSERT_EQ(program.abort_requested, 1);
  EXPECT_EQ(engine.piece_rotation, 1);
}

TEST_F(FallingPiece, TheChangingPieceBecomesTheNextKindsInRandomRotations) {
  engine.morph_on_rotate = 1;
  pc::seed_random(42);
  int16_t expected_rotations[3];
  for (int16_t& r : expected_rotations) r = static_cast<int16_t>(pc::random_number() % 4);
  pc::seed_random(42);

  int16_t kind = 11;
  int16_t rotation = 0;
  const int16_t kinds[3] = {12, 13, 2};
  for (int i = 0; i < 3; ++i) {
    place(17, 10, 11);
    draw_piece(17, 10, kind, rotation, 0);
    press("Down");
    rotation = player_step(kind, rotation);
    EXPECT_EQ(kind, kinds[i]);
    EXPECT_EQ(rotation, expected_rotations[i]);
    // The piece keeps its colour; its cells are the new kind's.
    for (int c = 0; c < cell_count[kind]; ++c) {
      const int x = 16 * (17 + cell_dx[kind][rotation][c]);
      const int y = 12 * (10 + cell_dy[kind][rotation][c]) + 1;
      EXPECT_EQ(t.pixel(0, x + 4, y + 4), 2) << i;  // pattern 11 pixel (4,4)
    }
  }
}

TEST_F(FallingPiece, TheChangingPieceStaysWhenTheNextKindCannotFit) {
  engine.morph_on_rotate = 1;
  paint(18, 11, 3);  // every rotation of kind 12 has a cell at (1,1)
  int16_t kind = 11;
  place(17, 10, 11);
  press("KP5");
  const int16_t rotation = player_step(kind, 2);
  EXPECT_EQ(kind, 11);
  EXPECT_EQ(rotation, 2);
}

TEST_F(FallingPiece, KeysWhileThePieceWaits) {
  struct Case {
    const char* key;
    int16_t level;
    int16_t column, row, rotation, new_level;
    uint16_t fall_delay;
  };
  const Case cases[] = {
      {"Left", 0, 17, 10, 0, 0, 10}, {"KP1", 0, 17, 10, 0, 0, 10},  {"9", 0, 19, 10, 0, 0, 10},
      {"PgDn", 0, 19, 10, 0, 0, 10}, {"Up", 0, 18, 9, 0, 0, 10},    {"8", 0, 18, 9, 0, 0, 10},
      {"Up", 9, 18, 10, 0, 9, 1},    {"Down", 0, 18, 10, 1, 0, 10}, {"5", 0, 18, 10, 1, 0, 10},
      {"+", 3, 18, 10, 0, 4, 6},     {"KP+", 9, 18, 10, 0, 9, 1},   {"x", 0, 18, 10, 0, 0, 10},
  };
  for (const Case& c : cases) {
    SetUp();
    engine.level = c.level;
    int16_t kind = 2;
    place(18, 10, 2);
    press(c.key);
    const int16_t rotation = player_step(kind, 0);
    EXPECT_EQ(engine.piece_column, c.column) << c.key;
    EXPECT_EQ(engine.piece_row, c.row) << c.key;
    EXPECT_EQ(rotation, c.rotation) << c.key;
    EXPECT_EQ(engine.level, c.new_level) << c.key;
    EXPECT_EQ(engine.fall_delay, c.fall_delay) << c.key;
    EXPECT_EQ(rows(0, 4), rows(1, 4)) << c.key;  // the piece is on the screen where it is
  }
}

TEST_F(FallingPiece, StepDownEndsTheWaitAndShiftTabAddsPoints) {
  int16_t kind = 6;
  place(18, 10, 6);
  engine.bonus_points = 7;
  press("Shift+Tab");
  press("d");
  const uint16_t stamp = read_tick_count();
  player_step(kind, 0);
  EXPECT_LE(static_cast<uint16_t>(read_tick_count() - stamp), 1);
  EXPECT_EQ(engine.score, 4000u);
  EXPECT_EQ(engine.bonus_points, 7);
}

TEST_F(FallingPiece, BonusRequestsNeedCredits) {
  int16_t kind = 6;
  place(18, 10, 6);
  engine.domino_credits = 1;
  press("F1");
  press("F2");
  player_step(kind, 0);
  EXPECT_EQ(engine.single_requested, 0);
  EXPECT_EQ(engine.domino_requested, 1);
}

// The mouse moves right every 200 ms for two seconds.
class MouseFall : public FallingPiece {
 protected:
  MouseFall() : FallingPiece(moves()) {}
  static std::string moves() {
    std::string s;
    for (int i = 0; i < 10; ++i) s += "wait 200\nmouse move 3 0\n";
    return s;
  }
};

TEST_F(MouseFall, SidewaysMotionHoldsThePieceInItsRow) {
  program.mouse_present = 0xFF;
  int16_t kind = 6;
  place(18, 10, 6);
  const uint64_t start = now_ms();
  player_step(kind, 0);
  EXPECT_GE(now_ms() - start, 2000u + 500u);  // the last motion, then ten more ticks
  EXPECT_EQ(engine.piece_row, 10);
  EXPECT_EQ(engine.piece_column, 23);  // five steps to the wall, then no further
}

// Both buttons held: the right one drops the piece, and the left one must not draw it again.
// The drop resets the driver, so the left button, held still, asks for no slide either.
class BothButtons : public FallingPiece {
 protected:
  BothButtons()
      : FallingPiece("mouse press right\nmouse press left\nwait 3000\nmouse release left\nmouse release right\n") {}
};

TEST_F(BothButtons, DropWithoutLeavingAPictureBehind) {
  program.mouse_present = 0xFF;
  program.current_colour = 6;
  fall_piece(6, 0);
  EXPECT_EQ(rows(0, 4), rows(1, 4));
  EXPECT_EQ(row_text(0, 5), "..........");
  EXPECT_EQ(row_text(0, 6), "..........");
  EXPECT_EQ(row_text(0, 22), "...##.....");
  EXPECT_EQ(row_text(0, 23), "...##.....");
}

// Keys typed while the right button drops the piece are served in the same pass; a move key
// moves it one column as ever, but unseen, so nothing draws the dropped piece again.
class RightButtonHeld : public FallingPiece {
 protected:
  // A press of its own for each case: the drop resets the driver, which then reads the button
  // as up until the mouse reports again.
  void press_right() {
    pc::HostEvent e;
    e.type = pc::HostEventType::mouse_down;
    e.button = 1;
    t.host.inject(e);
  }
};

TEST_F(RightButtonHeld, KeysTypedWithTheDropStillCount) {
  struct Case {
    const char* key;
    bool (*served)();
  };
  const Case cases[] = {
      {"F1", [] { return engine.single_requested == 1; }},
      {"F2", [] { return engine.domino_requested == 1; }},
      {"Alt+A", [] { return program.abort_requested == 1; }},
      {"Shift+Tab", [] { return engine.score == 4000; }},
      {"Left", [] { return engine.piece_column == 17 && engine.slide_left == 0; }},
      {"End", [] { return engine.piece_column == 17 && engine.slide_left == 0; }},
      {"Right", [] { return engine.piece_column == 19 && engine.slide_right == 0; }},
  };
  for (const Case& c : cases) {
    SetUp();
    program.mouse_present = 0xFF;
    engine.single_credits = 1;
    engine.domino_credits = 1;
    int16_t kind = 6;
    place(18, 10, 6);
    press_right();
    press(c.key);
    player_step(kind, 0);
    EXPECT_TRUE(c.served()) << c.key;
    EXPECT_EQ(engine.fall_delay, 0) << c.key << ": the piece was not dropped";
    EXPECT_FALSE(pc::bios_key_waiting()) << c.key;
    EXPECT_EQ(row_text(0, 10), "..........") << c.key << ": the dropped piece was drawn again";
    EXPECT_EQ(rows(0, 4), rows(1, 4)) << c.key;
  }
  SetUp();
  program.mouse_present = 0xFF;
  int16_t kind = 6;
  place(18, 10, 6);
  press_right();
  press("Alt+Q");
  EXPECT_THROW(player_step(kind, 0), ProgramExit);
}

}  // namespace
