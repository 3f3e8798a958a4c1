// putimage in copy mode writes whole plane bytes: the image lands at any bit position, is cut
// at the screen's edges, and leaves every pixel around it as it was.
#include <gtest/gtest.h>

#include <vector>

#include "machine/graphics_library.h"
#include "tests/support/test_machine.h"

namespace {

uint8_t image_colour(int x, int y) { return static_cast<uint8_t>((x * 7 + y * 3 + x * y) % 16); }
uint8_t background(int x, int y) { return static_cast<uint8_t>((x * 5 + y * 11) % 16); }

TEST(PutImage, CopyModeAtAnyBitPositionCutAtTheEdges) {
  constexpr int H = 4;
  const struct {
    int x, y, page;
  } places[] = {{0, 0, 0}, {3, 10, 1}, {-5, 20, 0}, {633, 30, 1}, {100, 348, 0}, {-12, 40, 0}, {639, 349, 1}};
  // A narrow image and one as wide as the drawer's keyboard, whose inner bytes go a quicker way.
  for (const int W : {13, 133})
    for (const auto& at : places) {
      SCOPED_TRACE(testing::Message() << W << " wide at " << at.x << "," << at.y);
      test::TestMachine t;
      t.graphics_mode();
      // The image: painted pixel by pixel, then taken with getimage.
      gfx::setactivepage(at.page);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) t.set_pixel(at.page, 200 + x, 200 + y, image_colour(x, y));
      std::vector<uint8_t> image(gfx::imagesize(200, 200, 200 + W - 1, 200 + H - 1));
      gfx::getimage(200, 200, 200 + W - 1, 200 + H - 1, image.data());
      for (int y = at.y - 2; y < at.y + H + 2; ++y)
        for (int x = at.x - 9; x < at.x + W + 9; ++x)
          if (x >= 0 && x < 640 && y >= 0 && y < 350) t.set_pixel(at.page, x, y, background(x, y));

      gfx::putimage(at.x, at.y, image.data(), gfx::COPY_PUT);

      int wrong = 0;
      for (int y = at.y - 2; y < at.y + H + 2; ++y) {
        for (int x = at.x - 9; x < at.x + W + 9; ++x) {
          if (x < 0 || x >= 640 || y < 0 || y >= 350) continue;
          const bool inside = x >= at.x && x < at.x + W && y >= at.y && y < at.y + H;
          const uint8_t want = inside ? image_colour(x - at.x, y - at.y) : background(x, y);
          wrong += t.pixel(at.page, x, y) != want;
        }
      }
      EXPECT_EQ(wrong, 0);
      test::expect_drawing_contract(t.machine);
    }
}

}  // namespace
