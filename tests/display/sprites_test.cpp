#include <gtest/gtest.h>

#include <vector>

#include "display/pages.h"
#include "display/sprites.h"
#include "tests/support/test_machine.h"

namespace {

// A sprite from its columns' codes.
std::vector<uint8_t> sprite(uint8_t height, const std::vector<std::vector<uint8_t>>& columns) {
  std::vector<uint8_t> s = {height, static_cast<uint8_t>(columns.size())};
  for (const auto& c : columns) s.insert(s.end(), c.begin(), c.end());
  return s;
}

class Sprites : public ::testing::Test {
 protected:
  void SetUp() override { t.graphics_mode(); }
  void fill(int page, int colour) {
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) t.set_pixel(page, x, y, static_cast<uint8_t>(colour));
  }
  // Every pixel a colour of its own, so that a stray write shows.
  void fill_distinct(int page) {
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) t.set_pixel(page, x, y, static_cast<uint8_t>((x * 7 + y * 3) % 16));
  }
  static uint8_t distinct(int x, int y) { return static_cast<uint8_t>((x * 7 + y * 3) % 16); }
  void expect_contract() const { test::expect_drawing_contract(t.machine); }
  test::TestMachine t;
};

TEST_F(Sprites, ColumnsCrossByteBoundariesAndSkipsLeaveThePageAlone) {
  fill_distinct(1);
  // Five columns from x = 13, so that columns 3 and 4 lie in the next byte. Column k: a skip of
  // k pixels, then pixels of colour k + 1 down to the bottom (single-pixel codes).
  std::vector<std::vector<uint8_t>> columns;
  for (uint8_t k = 0; k < 5; ++k) {
    std::vector<uint8_t> c;
    if (k > 0) c = {0x10, k};
    for (int i = k; i < 6; ++i) c.push_back(static_cast<uint8_t>(k + 1));
    columns.push_back(c);
  }
  const auto s = sprite(6, columns);
  draw_sprite(13, 100, s.data(), 1);
  for (int y = 95; y < 110; ++y) {
    for (int x = 0; x < 40; ++x) {
      const int k = x - 13;
      const bool covered = k >= 0 && k < 5 && y - 100 >= k && y < 106;
      EXPECT_EQ(t.pixel(1, x, y), covered ? k + 1 : distinct(x, y)) << x << "," << y;
    }
  }
  expect_contract();
}

TEST_F(Sprites, RunCodesFrom81hToFFh) {
  fill(0, 3);
  // One column of 130 lines: FFh = 127 pixels of colour 9, 81h = one pixel of colour 12, a skip of 2.
  const auto s = sprite(130, {{0xFF, 9, 0x81, 12, 0x10, 2}});
  draw_sprite(200, 10, s.data(), 0);
  EXPECT_EQ(t.pixel(0, 200, 10), 9);
  EXPECT_EQ(t.pixel(0, 200, 10 + 126), 9);
  EXPECT_EQ(t.pixel(0, 200, 10 + 127), 12);
  EXPECT_EQ(t.pixel(0, 200, 10 + 128), 3);
  EXPECT_EQ(t.pixel(0, 201, 10), 3);
  EXPECT_EQ(t.pixel(0, 199, 10), 3);
}

TEST_F(Sprites, PartsBeyondTheScreensEdgesAreNotWritten) {
  fill_distinct(0);
  fill_distinct(1);
  // Five columns of six pixels of colour 14: at the top right corner, then across the bottom.
  const auto s = sprite(6, {{0x86, 14}, {0x86, 14}, {0x86, 14}, {0x86, 14}, {0x86, 14}});
  draw_sprite(637, -3, s.data(), 1);
  draw_sprite(100, 347, s.data(), 1);
  for (int page = 0; page < 2; ++page)
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) {
        const bool corner = x >= 637 && y <= 2;
        const bool bottom = x >= 100 && x < 105 && y >= 347;
        const uint8_t expected = page == 1 && (corner || bottom) ? 14 : distinct(x, y);
        ASSERT_EQ(t.pixel(page, x, y), expected) << "page " << page << " at " << x << "," << y;
      }
  expect_contract();
}

TEST_F(Sprites, AShadowCutAtTheTopKeepsItsCheckerboard) {
  fill(1, 2);
  const auto s = sprite(6, {{0x86, 1}, {0x86, 1}, {0x86, 1}});
  shade_sprite(40, -3, s.data(), 1);
  for (int y = 0; y < 6; ++y)
    for (int x = 38; x < 45; ++x) {
      const bool covered = x >= 40 && x < 43 && y <= 2;
      EXPECT_EQ(t.pixel(1, x, y), covered && (x + y) % 2 == 1 ? 0 : 2) << x << "," << y;
    }
  expect_contract();
}

// Shapes of odd and of even height, with skips of odd length and columns across a byte
// boundary: the checkerboard must follow x + y in every column whatever the height.
struct Shape {
  std::vector<uint8_t> codes;
  int height;
  bool (*covers)(int k, int j);
};

Shape odd_shape() {
  return {sprite(7, {{0x83, 1, 0x10, 1, 0x83, 1}, {0x10, 3, 0x84, 1}, {0x87, 1}, {2, 0x10, 5, 2}, {0x87, 1}}), 7,
          [](int k, int j) {
            return k == 0 ? j != 3 : k == 1 ? j >= 3 : k == 3 ? (j == 0 || j == 6) : true;
          }};
}

Shape even_shape() {
  return {sprite(6, {{0x86, 1}, {0x10, 1, 0x85, 1}, {0x86, 1}, {0x86, 1}, {0x83, 1, 0x10, 3}}), 6, [](int k, int j) {
            return k == 1 ? j >= 1 : k == 4 ? j < 3 : true;
          }};
}

TEST_F(Sprites, ShadowDarkensBrightColoursAndBlackensDarkOnesOnACheckerboard) {
  for (const Shape& shape : {odd_shape(), even_shape()}) {
    for (const int background : {12, 2}) {
      fill(1, background);
      shade_sprite(37, 20, shape.codes.data(), 1);
      for (int y = 15; y < 32; ++y) {
        for (int x = 30; x < 50; ++x) {
          const int k = x - 37;
          const int j = y - 20;
          const bool covered = k >= 0 && k < 5 && j >= 0 && j < shape.height && shape.covers(k, j);
          int expected = background;
          if (covered && background == 12) expected = 4;
          if (covered && background == 2 && (x + y) % 2 == 1) expected = 0;
          EXPECT_EQ(t.pixel(1, x, y), expected)
              << "height " << shape.height << " over " << background << " at " << x << "," << y;
        }
      }
      expect_contract();
    }
  }
}

}  // namespace
