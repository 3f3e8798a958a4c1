#include <gtest/gtest.h>

#include "hosts/display_scaling.h"
#include "hosts/host_sdl.h"

namespace {

using pc::ScaleMode;

struct Case {
  ScaleMode mode;
  int dw, dh;
  int x, y, w, h;
};

TEST(DisplayScaling, OutputRectangles) {
  const Case cases[] = {
      {ScaleMode::sharp, 1920, 1080, 260, 15, 1400, 1050},  // three lines per picture row
      {ScaleMode::sharp, 933, 700, 0, 0, 933, 700},         // the default window, to the pixel
      {ScaleMode::sharp, 640, 480, 0, 0, 640, 480},         // too small to snap: plain 4:3
      {ScaleMode::sharp, 2000, 700, 533, 0, 933, 700},      // wide window: pillar-boxed
      {ScaleMode::nearest, 1920, 1080, 240, 0, 1440, 1080},
      {ScaleMode::square, 1920, 1080, 0, 15, 1920, 1050},
      {ScaleMode::square, 600, 400, 0, 36, 600, 328},
      {ScaleMode::integer, 1920, 1080, 320, 15, 1280, 1050},  // 2 x 3: near 4:3 with whole factors
      {ScaleMode::integer, 2560, 1440, 320, 20, 1920, 1400},  // 3 x 4: within 3% of 4:3
      {ScaleMode::integer, 1400, 1000, 60, 150, 1280, 700},   // 2 x 2: as near as 1 x 1, and larger
      {ScaleMode::integer, 1024, 768, 192, 209, 640, 350},    // 1 x 1 is nearer than 1 x 2
      {ScaleMode::integer, 600, 300, 100, 0, 400, 300},       // too small for whole factors: 4:3
  };
  for (const Case& c : cases) {
    const pc::OutputRect r = pc::output_rect(c.mode, c.dw, c.dh);
    EXPECT_EQ(r.x, c.x) << c.dw << "x" << c.dh;
    EXPECT_EQ(r.y, c.y) << c.dw << "x" << c.dh;
    EXPECT_EQ(r.w, c.w) << c.dw << "x" << c.dh;
    EXPECT_EQ(r.h, c.h) << c.dw << "x" << c.dh;
  }
}

TEST(DisplayScaling, SharpIntermediateCoversTheOutput) {
  int fx = 0;
  int fy = 0;
  pc::sharp_factors(pc::output_rect(ScaleMode::sharp, 1920, 1080), fx, fy);
  EXPECT_EQ(fx, 3);
  EXPECT_EQ(fy, 3);
}

TEST(DisplayScaling, SharpIntermediateForAWindowLargerThanItsScreenCoversOnlyTheScreen) {
  struct OnScreen {
    int window_w, window_h, screen_w, screen_h, fx, fy;
  };
  const OnScreen cases[] = {
      {16000, 16000, 1280, 1024, 2, 3},  // 16000 x 12000 shown: 1280 x 1050 instead of 16000 x 12250
      {16000, 16000, 3840, 2160, 6, 7}, {1920, 1080, 1920, 1080, 3, 3},  // within the screen: as it was
      {1920, 1080, 0, 0, 3, 3},                                          // screen unknown: no limit
      {16000, 300, 1280, 1024, 1, 1},                                    // never below one
  };
  for (const OnScreen& c : cases) {
    int fx = 0;
    int fy = 0;
    pc::sharp_factors(pc::output_rect(ScaleMode::sharp, c.window_w, c.window_h), fx, fy);
    pc::limit_sharp_factors(fx, fy, c.screen_w, c.screen_h);
    EXPECT_EQ(fx, c.fx) << c.window_w << "x" << c.window_h << " on " << c.screen_w << "x" << c.screen_h;
    EXPECT_EQ(fy, c.fy) << c.window_w << "x" << c.window_h << " on " << c.screen_w << "x" << c.screen_h;
  }
}

}  // namespace
