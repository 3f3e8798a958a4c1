#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mouse_calls.h"
#include "display/stored_sprites.h"
#include "menus/long_press.h"
#include "menus/long_press_marks.h"
#include "menus/mouse.h"
#include "menus/option_windows.h"
#include "sound/effects.h"
#include "tests/menus/menu_fixture.h"

namespace {

using test::MenuTest;

TEST_F(MenuTest, OneReadTakesAtMostTwentyMickeysAndThePointerStopsAtItsEdges) {
  const struct {
    int16_t x, y;
    const char* motion;
    int16_t to_x, to_y;
  } cases[] = {
      {310, 170, "30 -30", 330, 150}, {595, 310, "20 20", 600, 315}, {5, 5, "-20 -20", 0, 0},
      {600, 0, "7 -1", 600, 0},       {100, 200, "0 0", 100, 200},
  };
  for (const auto& c : cases) {
    start(std::string("mouse move ") + c.motion);
    mouse.pointer_x = c.x;
    mouse.pointer_y = c.y;
    start_pointer();
    read_mouse_motion();
    move_pointer();
    EXPECT_EQ(mouse.pointer_x, c.to_x) << c.motion;
    EXPECT_EQ(mouse.pointer_y, c.to_y) << c.motion;
    EXPECT_EQ(mouse.prev_x, c.x);
    EXPECT_EQ(mouse.prev_y, c.y);
  }
}

TEST_F(MenuTest, WithoutADriverEveryMouseCallAnswersNothing) {
  start("mouse move 5 5\nmouse press left\nmouse press right", false);
  EXPECT_EQ(mouse_reset(), 0);
  EXPECT_EQ(left_button_down(), 0);
  EXPECT_EQ(right_button_down(), 0);
  read_mouse_motion();
  EXPECT_EQ(mouse_motion.dx, 0);
  EXPECT_EQ(mouse_motion.dy, 0);
}

TEST_F(MenuTest, ThePointerIsShownOnPageZeroOnlyAndItsTwoFramesTakeTurns) {
  start("");
  const auto clean = page(1);
  const std::vector<int> frames = {0, 0, 1, 1, 1, 0, 0, 0, 1};
  // Everywhere, up to the corners: nothing is drawn outside the screen, page 1 stays clean.
  for (const auto& [x, y] : {std::pair{200, 150}, std::pair{0, 0}, std::pair{600, 315}}) {
    mouse.pointer_x = static_cast<int16_t>(x);
    mouse.pointer_y = static_cast<int16_t>(y);
    start_pointer();
    for (const int frame : frames) {
      draw_pointer();
      EXPECT_EQ(mouse.pointer_frame, frame);
      EXPECT_EQ(differences(page(1), clean), 0);
    }
    EXPECT_GT(differences(page(0), clean), 100);
    erase_pointer();
    EXPECT_EQ(differences(page(0), clean), 0);
  }
  show_pressed_pointer();
  EXPECT_EQ(mouse.pointer_frame, 2);
  EXPECT_EQ(differences(page(1), clean), 0);
  erase_pointer();
  EXPECT_EQ(differences(page(0), clean), 0);
}

TEST_F(MenuTest, AStillPointerWakesTheMenuOnceAFrameAndInputAtOnce) {
  // Still until 100 ms, a motion then, still again, a key at 300 ms, then the mouse moved every
  // 4 ms for 100 ms.
  std::string script = "wait 100\nmouse move 4 0\nwait 200\nkey a\nwait 100\n";
  for (int i = 0; i < 25; ++i) script += "mouse move 1 0\nwait 4\n";
  start(script);
  mouse.pointer_x = 200;
  mouse.pointer_y = 150;
  start_pointer();
  struct Pass {
    uint64_t ms;
    int16_t frame;
    int16_t x;
  };
  std::vector<Pass> passes;
  while (now_ms() < 520) {
    read_mouse_motion();
    move_pointer();
    pace_pointer_pass();
    draw_pointer();
    passes.push_back({now_ms(), mouse.pointer_frame, mouse.pointer_x});
    if (pc::bios_key_waiting()) pc::bios_read_key();
  }
  auto passes_between = [&](uint64_t from, uint64_t to) {
    std::vector<Pass> in;
    for (const Pass& p : passes)
      if (p.ms >= from && p.ms < to) in.push_back(p);
    return in;
  };
  // Still: one pass a frame, the frames changing every 48 ms as with a pass every 16 ms.
  const auto still = passes_between(0, 100);
  ASSERT_EQ(still.size(), 2u);
  EXPECT_EQ(still[0].ms, 48u);
  EXPECT_EQ(still[0].frame, 1);
  EXPECT_EQ(still[1].ms, 96u);
  EXPECT_EQ(still[1].frame, 0);
  // The motion and the key are served when they come, not at the end of the frame's wait.
  EXPECT_EQ(passes_between(100, 101).size(), 1u);
  EXPECT_EQ(passes_between(300, 301).size(), 1u);
  EXPECT_LE(passes_between(101, 300).size(), 5u);  // about 200 ms of a still pointer
  // A moving pointer: a pass every 16 ms, the pointer drawn where the mouse took it.
  const auto moving = passes_between(401, 520);
  EXPECT_GE(moving.size(), 6u);
  EXPECT_LE(moving.size(), 8u);
  EXPECT_EQ(passes.back().x, 204 + 25);
  // The frames still take turns, three passes' time each.
  int changes = 0;
  for (size_t i = 1; i < passes.size(); ++i) changes += passes[i].frame != passes[i - 1].frame;
  EXPECT_GE(changes, 9);
  EXPECT_LE(changes, 11);
}

// The long press, timed and checked on both pages.
class LongPress : public MenuTest {
 protected:
  // How long the burst takes on this machine's clock (its tones are held by the speaker).
  uint64_t burst_ms() {
    start("");
    const uint64_t t0 = now_ms();
    long_press_burst();
    return now_ms() - t0;
  }
  void press_at(int16_t x, int16_t y, int hold_ms) {
    start("mouse press left\nwait " + std::to_string(hold_ms) + "\nmouse release left");
    mouse.pointer_x = x;
    mouse.pointer_y = y;
    before = page(1);
    const uint64_t t0 = now_ms();
    ASSERT_EQ(left_button_down(), 1);
    wait_buttons_released();
    took_ms = now_ms() - t0;
  }
  std::vector<uint8_t> before;
  uint64_t took_ms = 0;
};

TEST_F(LongPress, AShortPressOnlyWaitsForTheRelease) {
  press_at(200, 200, 1000);  // 18 ticks
  EXPECT_EQ(menus.long_press_marks[0].x, 0);
  EXPECT_EQ(program.mouse_present, 0xFF);
  EXPECT_NEAR(static_cast<double>(took_ms), 1000.0, 20.0);
}

TEST_F(LongPress, TheFigureComesDownLeavesItsMarkAndClimbsBackAtItsOwnPace) {
  const uint64_t burst = burst_ms();
  press_at(100, 109, 2000);
  // The stamp's 21 ticks; 57 steps down and 57 up, one display refresh each; two held frames
  // of a second, the burst, the mark shown for 300 ms, a second's pause.
  const double expected =
      21 * 65536.0 * 1000 / 1193182 + 114 * 1000.0 / 60 + 2000 + static_cast<double>(burst) + 300 + 1000;
  EXPECT_NEAR(static_cast<double>(took_ms), expected, 3 * 1000.0 / 60);
  EXPECT_EQ(menus.long_press_marks[0].x, 95);   // X + 40 with X = 100 - 45
  EXPECT_EQ(menus.long_press_marks[0].y, 101);  // Y - 3 with Y = 104, the first even line from -10 at or below 104
  EXPECT_EQ(menus.long_press_marks[1].x, 0);
  EXPECT_EQ(mouse.pointer_x, 315);
  EXPECT_EQ(mouse.pointer_y, 160);
  EXPECT_EQ(program.mouse_present, 0);
  // Both pages: the menu as it was, with the mark and nothing else.
  const auto after0 = page(0);
  EXPECT_EQ(differences(after0, page(1)), 0);
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool in_mark = x >= 95 && x < 95 + 46 && y >= 101 && y < 101 + 41;
      const size_t i = static_cast<size_t>(y * 640 + x);
      if (!in_mark && after0[i] != before[i]) {
        ADD_FAILURE() << "changed outside the mark at " << x << "," << y;
        return;
      }
    }
  EXPECT_GT(differences(after0, before), 200);
}

// The animation ends with a reset of the driver, after which a button held still reads as up:
// the wait ends there, though the button is let go only later.
TEST_F(LongPress, AButtonStillHeldAfterItDoesNotStartItAgain) {
  press_at(100, 109, 12000);
  EXPECT_EQ(menus.long_press_marks[0].x, 95);
  EXPECT_EQ(menus.long_press_marks[1].x, 0);
  EXPECT_LT(took_ms, 9000u);
}

TEST_F(LongPress, IsRefusedNearTheTopAndLeftEdgesAndOverAnOpenWindow) {
  const struct {
    int16_t x, y;
    bool window_open;
  } cases[] = {{44, 200, false}, {300, 9, false}, {300, 200, true}, {45, 10, false}};
  for (const auto& c : cases) {
    if (c.window_open) {
      start("");
      open_window(NAME_CAPTION);
    }
    const bool refused = c.x < 45 || c.y < 10 || c.window_open;
    start("mouse press left\nwait 2000\nmouse release left");
    if (c.window_open) menus.menu_unobstructed = 0;
    mouse.pointer_x = c.x;
    mouse.pointer_y = c.y;
    ASSERT_EQ(left_button_down(), 1);
    wait_buttons_released();
    EXPECT_EQ(menus.long_press_marks[0].x != 0, !refused) << c.x << "," << c.y;
    EXPECT_EQ(program.mouse_present != 0, refused) << c.x << "," << c.y;
  }
}

TEST_F(LongPress, TheHundredAndFirstMarkIsDrawnButNotStored) {
  start("");
  for (int i = 0; i < LONG_PRESS_MARK_SLOTS; ++i) menus.long_press_marks[static_cast<size_t>(i)] = {500, 300};
  const auto slots = menus.long_press_marks;
  mouse.pointer_x = 200;
  mouse.pointer_y = 200;
  const auto clean = page(0);
  long_press_animation();
  EXPECT_EQ(menus.long_press_marks, slots);
  EXPECT_GT(differences(page(0), clean), 200);  // the mark is on the screen until it is built again
}

}  // namespace
