#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "machine/frame_renderer.h"
#include "machine/shown_screen.h"

namespace {

using pc::PictureRect;

std::vector<uint32_t> render(const pc::EgaAdapter& a) {
  std::vector<uint32_t> out(pc::SCREEN_WIDTH * pc::SCREEN_HEIGHT);
  pc::render_frame(a, a.text_font(), out.data());
  return out;
}

bool inside(const std::vector<PictureRect>& rects, int x, int y) {
  for (const PictureRect& r : rects)
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  return false;
}

// Every pixel that differs between the two pictures lies in a reported rectangle.
void expect_changes_covered(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after,
                            const std::vector<PictureRect>& rects) {
  for (int y = 0; y < pc::SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < pc::SCREEN_WIDTH; ++x) {
      const size_t i = static_cast<size_t>(y * pc::SCREEN_WIDTH + x);
      if (before[i] == after[i]) continue;
      if (!inside(rects, x, y)) {
        ADD_FAILURE() << "pixel " << x << "," << y << " changed outside the rectangles";
        return;
      }
    }
  }
}

int area(const std::vector<PictureRect>& rects) {
  int sum = 0;
  for (const PictureRect& r : rects) sum += r.w * r.h;
  return sum;
}

class ShownScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a.set_mode(pc::VIDEO_MODE_EGA_HIGH);
    // A picture of blocks, 16 x 12 pixels each, as the game's screens are: a colour changed in
    // the palette occurs in some places only.
    std::vector<uint8_t> block_bytes(4 * 4096);
    for (uint8_t& b : block_bytes) b = rng() % 3 == 0 ? static_cast<uint8_t>(rng()) : 0;
    for (int p = 0; p < 4; ++p)
      for (uint32_t i = 0; i < pc::PLANE_SIZE; ++i)
        a.plane(p)[i] = block_bytes[static_cast<size_t>(p) * 4096 + (i / 80 / 12 * 40 + i % 80 / 2) % 4096];
    EXPECT_EQ(take(), std::vector<PictureRect>{(PictureRect{0, 0, 640, 350})});  // the first look: all
  }
  std::vector<PictureRect> take() { return shown.take_changes(a, a.text_font()); }

  std::mt19937 rng{1234};
  pc::EgaAdapter a;
  pc::ShownScreen shown;
};

TEST_F(ShownScreenTest, RandomPageAndPaletteChangesAreCovered) {
  for (uint16_t start : {uint16_t{0}, uint16_t{0x8000}, uint16_t{0xF000}}) {  // the last wraps at 64 KiB
    a.set_start_address(start);
    take();
    for (int round = 0; round < 60; ++round) {
      const auto before = render(a);
      const int kind = static_cast<int>(rng() % 4);
      if (kind == 0 || kind == 3) {  // a few bytes anywhere in the planes, shown or not
        for (int n = static_cast<int>(rng() % 6); n > 0; --n)
          a.plane(static_cast<int>(rng() % 4))[rng() % pc::PLANE_SIZE] = static_cast<uint8_t>(rng());
      }
      if (kind == 1 || kind == 3) {  // a block drawn into the shown page
        const int x0 = static_cast<int>(rng() % 640), y0 = static_cast<int>(rng() % 350);
        const uint8_t colour = static_cast<uint8_t>(rng() % 16);
        for (int y = y0; y < std::min(350, y0 + 12); ++y)
          for (int x = x0; x < std::min(640, x0 + 16); ++x) a.set_pixel(start, x, y, colour);
      }
      if (kind == 2 || kind == 3) {  // one or two palette registers
        for (int n = 1 + static_cast<int>(rng() % 2); n > 0; --n)
          a.palette()[rng() % 16] = static_cast<uint8_t>(rng() % 64);
      }
      const auto rects = take();
      const auto after = render(a);
      expect_changes_covered(before, after, rects);
      EXPECT_LE(rects.size(), pc::ShownScreen::MAX_RECTS);
      for (const PictureRect& r : rects) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 640);
        EXPECT_LE(r.y + r.h, 350);
      }
    }
  }
}

TEST_F(ShownScreenTest, SmallChangesGiveSmallRectangles) {
  EXPECT_TRUE(take().empty());
  a.plane(2)[80 * 100 + 41] ^= 0x10;  // one pixel of line 100
  EXPECT_EQ(take(), std::vector<PictureRect>{(PictureRect{320, 100, 32, 1})});
  a.plane(1)[0x8000 + 5] ^= 1;  // the hidden page
  EXPECT_TRUE(take().empty());

  // A colour that blinks: only where it occurs. Line 7 from x = 64 gets colour 13 in 8 pixels,
  // and no other pixel has it.
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x)
      if (a.pixel(0, x, y) == 13) a.set_pixel(0, x, y, 12);
  take();
  for (int x = 64; x < 72; ++x) a.set_pixel(0, x, 7, 13);
  take();
  a.palette()[13] ^= 0x3F;
  EXPECT_EQ(take(), std::vector<PictureRect>{(PictureRect{64, 7, 32, 1})});
  a.palette()[0] = a.palette()[0];  // the same value again is no change
  EXPECT_TRUE(take().empty());
}

TEST_F(ShownScreenTest, WholePictureForModeStartAndFade) {
  a.set_start_address(80);
  EXPECT_EQ(area(take()), 640 * 350);
  for (int i = 0; i < 16; ++i)
    a.palette()[static_cast<size_t>(i)] = static_cast<uint8_t>((a.palette()[static_cast<size_t>(i)] + 1) & 0x3F);
  EXPECT_EQ(area(take()), 640 * 350);
  a.set_mode(pc::VIDEO_MODE_TEXT);
  EXPECT_EQ(area(take()), 640 * 350);
  EXPECT_TRUE(take().empty());
  a.palette()[1] ^= 0x3F;  // in text mode any colour may be anywhere
  EXPECT_EQ(area(take()), 640 * 350);
}

TEST_F(ShownScreenTest, TextCellsGiveTheirGroupOfFourCellsOnAllTheirLines) {
  a.set_mode(pc::VIDEO_MODE_TEXT);
  take();
  a.text()[2 * (80 * 12 + 40)] = 'Z';
  EXPECT_EQ(take(), std::vector<PictureRect>{(PictureRect{320, 168, 32, 14})});
  a.text()[2 * (80 * 3 + 79) + 1] ^= 0x10;  // an attribute alone, at the end of row 3
  a.text()[2 * (80 * 3 + 1)] ^= 1;
  a.text()[2 * (80 * 4 + 2)] ^= 1;  // the next row, the same group
  EXPECT_EQ(take(), (std::vector<PictureRect>{{0, 42, 32, 14}, {608, 42, 32, 14}, {0, 56, 32, 14}}));

  // Random cells, the disk test's counters among them: every changed pixel is covered.
  for (int round = 0; round < 40; ++round) {
    const auto before = render(a);
    for (int n = 1 + static_cast<int>(rng() % 8); n > 0; --n) a.text()[rng() % 4000] = static_cast<uint8_t>(rng());
    const auto rects = take();
    expect_changes_covered(before, render(a), rects);
    EXPECT_LE(area(rects), 8 * 32 * 14);
  }
}

// Only lines written since the last look are compared: each way the adapter's memory is
// written must count as a write, or a change on the screen would never reach the window. The
// writes land on a screen the fixture drew through the direct views, and not on line 0.
TEST_F(ShownScreenTest, EveryWayOfWritingTheMemoryIsSeen) {
  const auto port = [](pc::EgaAdapter& e, uint16_t index_port, uint8_t index, uint8_t value) {
    e.port_out(index_port, index);
    e.port_out(static_cast<uint16_t>(index_port + 1), value);
  };
  const struct {
    const char* what;
    void (*write)(pc::EgaAdapter&, decltype(port)&);
  } cases[] = {
      {"a byte into the enabled planes", [](pc::EgaAdapter& e, decltype(port)&) { e.write(80 * 200 + 7, 0x5A); }},
      {"a byte through the write logic (mode 2, a bit mask)",
       [](pc::EgaAdapter& e, decltype(port)& out) {
         out(e, 0x3CE, 5, 2);
         out(e, 0x3CE, 8, 0x18);
         e.read(80 * 123 + 40);
         e.write(80 * 123 + 40, 0x0C);
       }},
      {"the latch copy of a block from the hidden page",
       [](pc::EgaAdapter& e, decltype(port)& out) {
         out(e, 0x3CE, 5, 1);
         e.copy_through_latches(pc::GRAPHICS_PAGE1_OFFSET + 80 * 300 + 10, 80 * 300 + 10, 160);
       }},
      {"an overlapping latch copy, backwards",
       [](pc::EgaAdapter& e, decltype(port)& out) {
         out(e, 0x3CE, 5, 1);
         e.copy_through_latches(80 * 95, 80 * 96, 400, true);
       }},
      {"one pixel", [](pc::EgaAdapter& e, decltype(port)&) { e.set_pixel(0, 639, 349, 9); }},
      {"the bytes asked for by the graphics library",
       [](pc::EgaAdapter& e, decltype(port)&) { e.plane_bytes(3, 80 * 17, 80)[80 * 17 + 79] ^= 0xFF; }},
  };
  for (const auto& c : cases) {
    take();
    const auto before = render(a);
    c.write(a, port);
    const auto after = render(a);
    ASSERT_NE(before, after) << c.what << ": the case changes nothing";
    expect_changes_covered(before, after, take());
    a.port_out(0x3CE, 5);
    a.port_out(0x3CF, 0);
    a.port_out(0x3CE, 8);
    a.port_out(0x3CF, 0xFF);
  }
}

TEST_F(ShownScreenTest, WritesAreSeenWhereTheLinesWrapAndByEveryWatcher) {
  // Page 1's last lines run past the end of the 64 KiB plane and on from its start.
  a.set_start_address(0xFFB0);
  take();
  pc::ShownScreen second;
  second.take_changes(a, a.text_font());
  a.write(0x0010, 0xFF);  // line 1 of the screen, past the wrap
  const std::vector<PictureRect> expected{{128, 1, 32, 1}};
  EXPECT_EQ(take(), expected);
  EXPECT_EQ(second.take_changes(a, a.text_font()), expected);  // the first look took nothing from it
  a.write(0x7000, 0xFF);                                       // below the shown screen
  EXPECT_TRUE(take().empty());
}

}  // namespace
