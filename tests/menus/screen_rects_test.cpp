/*
 * Checks that a rectangle is cut to a screen 80 units wide and 350 high.
 */
#include <gtest/gtest.h>

#include "menus/screen_rects.h"

namespace {

TEST(ScreenRects, RectanglesAreCutToTheScreen) {
  const struct {
    int16_t x, y, w, h;
    ScreenRect cut;
  } cases[] = {
      {10, 20, 6, 22, {10, 20, 6, 22}},    {75, 315, 6, 22, {75, 315, 5, 22}}, {-2, -10, 10, 50, {0, 0, 8, 40}},
      {73, 305, 10, 50, {73, 305, 7, 45}}, {5, -70, 12, 60, {0, 0, 0, 0}},     {80, 10, 4, 4, {0, 0, 0, 0}},
  };
  // A cut at the left or top also shortens the size: x -2 with width 10 gives x 0 and width 8.
  for (const auto& c : cases) {
    const ScreenRect r = on_screen(c.x, c.y, c.w, c.h);
    EXPECT_EQ(r.w, c.cut.w) << c.x << "," << c.y;
    EXPECT_EQ(r.h, c.cut.h) << c.x << "," << c.y;
    if (c.cut.w == 0) continue;  // nothing on the screen: the corner does not matter
    EXPECT_EQ(r.x, c.cut.x) << c.x << "," << c.y;
    EXPECT_EQ(r.y, c.cut.y) << c.x << "," << c.y;
  }
}

}  // namespace
