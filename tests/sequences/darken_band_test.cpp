// A band of the new-game transition's darkening.
#include "sequences/darken_band.h"

#include <gtest/gtest.h>

#include "display/pages.h"
#include "tests/support/test_machine.h"

namespace {

TEST(DarkenBand, AlternatesItsPatternLineByLine) {
  test::TestMachine t;
  t.graphics_mode();
  for (int x = 0; x < 640; ++x) {
    for (int y = 0; y < 350; ++y) t.set_pixel(1, x, y, static_cast<uint8_t>(x % 2 == 0 ? 3 : 11));
  }
  display.draw_page = 1;
  darken_band(30, 10, 2, 2);  // byte columns 30-31, lines 70 and 71
  for (int x = 232; x < 264; ++x) {
    for (int y = 68; y < 74; ++y) {
      const bool inside = x >= 240 && x < 256 && (y == 70 || y == 71);
      int expected = x % 2 == 0 ? 3 : 11;
      if (inside && expected == 11) expected = 3;         // bright turns dark
      if (inside && x % 2 == 0 && y == 70) expected = 0;  // AAh: dark pixels at even x
      EXPECT_EQ(t.pixel(1, x, y), expected) << x << "," << y;
      EXPECT_EQ(t.pixel(0, x, y), 0);
    }
  }
  // Line 71 used 55h: only odd x would have turned black, and those were bright.
  test::expect_drawing_contract(t.machine);
}

}  // namespace
