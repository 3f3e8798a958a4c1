// The mouse driver's motion counters (function 0Bh): 16-bit, and they stop at the ends of their
// range when the mouse is moved hard for long between two reads.
#include <gtest/gtest.h>

#include "machine/mouse_driver.h"
#include "tests/support/test_machine.h"

namespace {

void move(test::TestMachine& t, int16_t dx, int16_t dy, int times) {
  pc::HostEvent e;
  e.type = pc::HostEventType::mouse_motion;
  e.dx = dx;
  e.dy = dy;
  for (int i = 0; i < times; ++i) t.host.inject(e);
}

TEST(MouseMotion, CountersSaturateAndStartAgainFromZeroAfterARead) {
  test::TestMachine t;
  pc::mouse_driver_reset();
  // 65,537 moves of the largest step: far past what a 16-bit (or a 32-bit) count can hold.
  move(t, 32767, -32768, 65537);
  int16_t dx = 0, dy = 0;
  pc::mouse_driver_motion(dx, dy);
  EXPECT_EQ(dx, 32767);
  EXPECT_EQ(dy, -32768);

  // Back from the end of the range at once, and counted from zero after the read.
  move(t, 32767, 32767, 1);
  move(t, -5, 3, 1);
  pc::mouse_driver_motion(dx, dy);
  EXPECT_EQ(dx, 32762);
  EXPECT_EQ(dy, 32767);
  move(t, 100, 0, 400);
  move(t, -200, 0, 1);
  pc::mouse_driver_motion(dx, dy);
  EXPECT_EQ(dx, 32567) << "a saturated count moves back with the next step the other way";
  EXPECT_EQ(dy, 0);
}

}  // namespace
