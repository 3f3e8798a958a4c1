/*
 * Checks text, shading and box drawing by comparing both 640x350 pages, pixel by pixel, with a
 * colour computed from page, x and y. The fixture enters graphics mode and paints a backdrop; some
 * tests repaint it, then each draws and passes its expectation as a function. Those functions work
 * in layers: backdrop first, then bar, box or shadow, then glyphs. Routines without a page
 * argument are steered through display.draw_page and the graphics library's active page, which
 * those tests set together and put back to 0 before comparing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/pages.h"
#include "display/text.h"
#include "machine/graphics_library.h"
#include "tests/support/test_machine.h"

namespace {

// Every pixel a colour of its own position, so that any stray write shows.
uint8_t backdrop(int page, int x, int y) { return static_cast<uint8_t>((x + 3 * y + 7 * page) & 15); }

// The font holds one byte per glyph row with the leftmost pixel in the top bit, so row 2 of 'A'
// (65) is byte 65 * 14 + 2 = 912. The cast keeps characters above 127 from giving a negative index
// where char is signed.
bool glyph_bit(char c, int row, int column) {
  return (font_8x14[static_cast<uint8_t>(c) * FONT_HEIGHT + row] & (0x80 >> column)) != 0;
}

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    t.graphics_mode();
    // Needs graphics mode first. The two pages differ by 7 at each position, so drawing on the
    // wrong page shows up as well as drawing in the wrong place.
    paint([](int page, int x, int y) { return backdrop(page, x, y); });
  }
  template <typename Colour>
  void paint(Colour colour) {
    for (int page = 0; page < 2; ++page)
      for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) t.set_pixel(page, x, y, colour(page, x, y));
  }
  // Compares both pages with `expected` (page, x, y) and reports the first few differences.
  template <typename Expected>
  void expect_pages(Expected expected) const {
    // Counts on past the five printed differences, so the closing check gives the full number
    // without up to 448,000 messages.
    int faults = 0;
    for (int page = 0; page < 2; ++page)
      for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
          const int want = expected(page, x, y);
          if (t.pixel(page, x, y) != want && ++faults <= 5)
            ADD_FAILURE() << "page " << page << " pixel (" << x << ", " << y << ") is " << int{t.pixel(page, x, y)}
                          << ", expected " << want;
        }
    EXPECT_EQ(faults, 0);
  }
  void expect_contract() const { test::expect_drawing_contract(t.machine); }
  test::TestMachine t;
};

// What text drawn at pixel (x0, y0) on `page` leaves there: the glyph's pixels in fg, the rest of
// the cells in `fill`, or what lay there when fill is negative.
struct TextExpectation {
  int page, x0, y0;
  const char* text;
  int fg, fill;
  // -1 outside the text, else the colour.
  int at(int p, int x, int y, int under) const {
    // Cells are 8 pixels wide and 14 high. For "Hi!" at x0 = 24, x = 33 is 9 pixels in: character
    // 1, the 'i', column 1 of its glyph. Callers turn -1 into whatever lies under the text.
    const int n = static_cast<int>(std::strlen(text));
    if (p != page || x < x0 || x >= x0 + 8 * n || y < y0 || y >= y0 + 14) return -1;
    if (glyph_bit(text[(x - x0) / 8], y - y0, (x - x0) % 8)) return fg;
    return fill >= 0 ? fill : under;
  }
};

// A background colour given to draw_text and the cell colour expected from it; 16 and 255 must
// leave the backdrop between the glyph strokes.
struct BackgroundCase {
  uint8_t bg;
  int fill;  // -1: no background
};

class TextBackground : public Text, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(TextBackground, FillsTheCellsOnlyForColours0To15) {
  const auto [bg, fill] = GetParam();
  // Character column 10 and row 5 become pixel (80, 70).
  const TextExpectation text{0, 8 * 10, 14 * 5, "Ag0_*~", 12, fill};
  draw_text(10, 5, text.text, 12, bg, 0);
  expect_pages([&](int page, int x, int y) {
    const int v = text.at(page, x, y, backdrop(page, x, y));
    return v >= 0 ? v : backdrop(page, x, y);
  });
  expect_contract();
}

INSTANTIATE_TEST_SUITE_P(Table, TextBackground,
                         ::testing::Values(BackgroundCase{4, 4}, BackgroundCase{0, 0}, BackgroundCase{15, 15},
                                           BackgroundCase{16, -1}, BackgroundCase{255, -1}),
                         [](const ::testing::TestParamInfo<BackgroundCase>& p) {
                           return "Colour" + std::to_string(p.param.bg);
                         });

TEST_F(Text, DrawTextAtTakesByteColumnAndLineOnTheChosenPage) {
  const TextExpectation text{1, 8 * 3, 101, "Hi!", 9, 2};
  draw_text_at(3, 101, text.text, 9, 2, 7);  // any page other than 0 is page 1
  expect_pages([&](int page, int x, int y) {
    const int v = text.at(page, x, y, backdrop(page, x, y));
    return v >= 0 ? v : backdrop(page, x, y);
  });
  expect_contract();
}

TEST_F(Text, EmptyStringDrawsNothingNotEvenItsBackground) {
  draw_text(10, 5, "", 12, 4, 0);
  draw_text_at(0, 0, "", 12, 4, 1);
  expect_pages([](int page, int x, int y) { return backdrop(page, x, y); });
  expect_contract();
}

// The background is signed: 16 to 127 ask for a bar, negative values for neither bar nor fill, and
// 5 fills the cells as draw_text does.
struct PutTextCase {
  int8_t bg;
  bool bar;
  int fill;  // the cells' fill by draw_text, -1 none
};

class PutTextBackground : public Text, public ::testing::WithParamInterface<PutTextCase> {};

TEST_P(PutTextBackground, DrawsABarOnlyFor16To127) {
  const auto [bg, bar, fill] = GetParam();
  // put_text takes no page, so page 1 is selected both in display and in the graphics library. The
  // bar takes the library's current fill style, which is why colour 2 is set here and expected
  // below.
  display.draw_page = 1;
  gfx::setactivepage(1);
  gfx::setfillstyle(gfx::SOLID_FILL, 2);
  put_text(20, 7, "Score", 11, bg);
  display.draw_page = 0;
  gfx::setactivepage(0);
  const TextExpectation text{1, 160, 98, "Score", 11, fill};
  expect_pages([&](int page, int x, int y) {
    // The bar: rows 0 to 10 of the cells and one pixel column past the last character.
    const bool on_bar = bar && page == 1 && x >= 160 && x <= 160 + 8 * 5 && y >= 98 && y <= 108;
    const int under = on_bar ? 2 : backdrop(page, x, y);
    const int v = text.at(page, x, y, under);
    return v >= 0 ? v : under;
  });
  expect_contract();
}

INSTANTIATE_TEST_SUITE_P(Table, PutTextBackground,
                         ::testing::Values(PutTextCase{17, true, -1}, PutTextCase{16, true, -1},
                                           PutTextCase{127, true, -1}, PutTextCase{-1, false, -1},
                                           PutTextCase{-128, false, -1}, PutTextCase{5, false, 5}),
                         [](const ::testing::TestParamInfo<PutTextCase>& p) {
                           // Test names may not contain a minus sign, so -128 becomes
                           // "ColourMinus128".
                           const int bg = p.param.bg;
                           return "Colour" + (bg < 0 ? "Minus" + std::to_string(-bg) : std::to_string(bg));
                         });

TEST_F(Text, PutTextLinesStandOnPatternBars) {
  const char* const lines[] = {"Easy", "Hard!"};
  put_text_lines(30, 12, lines, 2, 15, 8, 5);
  const TextExpectation first{0, 240, 168, lines[0], 15, -1};
  const TextExpectation second{0, 240, 182, lines[1], 15, -1};
  expect_pages([&](int page, int x, int y) {
    int under = backdrop(page, x, y);
    // Each bar is as long as its own string: x 240 to 272 for "Easy", 240 to 280 for "Hard!". The
    // pattern is aligned to the screen, not to the bar, hence the masks on x and y themselves.
    const int length = y < 182 ? 4 : 5;
    const int bar_top = y < 182 ? 168 : 182;
    if (page == 0 && x >= 240 && x <= 240 + 8 * length && y >= bar_top && y <= bar_top + 10)
      under = (fill_patterns[5][y & 7] & (0x80 >> (x & 7))) ? 8 : 0;
    // The two lines cover separate rows, 168 to 181 and 182 to 195, so at least one value is -1
    // and the larger is the one that applies.
    const int v = std::max(first.at(page, x, y, under), second.at(page, x, y, under));
    return v >= 0 ? v : under;
  });
}

// The shading rule: bright colours lose 8, dark ones turn black where x + y is odd.
int shaded(int colour, int x, int y) {
  if (colour >= 8) return colour - 8;
  return (x + y) % 2 ? 0 : colour;
}

// x and w count columns of 8 pixels, y and h count lines: 5, 20, 12, 30 covers x 40 to 135 and y
// 20 to 49.
struct ShadeCase {
  const char* name;
  int colour;  // -1: the position backdrop with all sixteen colours
  int times;
  int16_t x, y, w, h;
};

class Shade : public Text, public ::testing::WithParamInterface<ShadeCase> {};

TEST_P(Shade, FollowsTheCheckerboardRule) {
  const ShadeCase c = GetParam();
  // Used for painting and again for the expectation, so both start from the same colour.
  const auto colour_at = [&](int page, int x, int y) {
    return static_cast<uint8_t>(c.colour < 0 ? backdrop(page, x, y) : c.colour);
  };
  paint(colour_at);
  for (int i = 0; i < c.times; ++i) shade_rect(c.x, c.y, c.w, c.h, 0);
  expect_pages([&](int page, int x, int y) {
    int v = colour_at(page, x, y);
    // The rule is applied once per pass. Colour 9 becomes 1 in the first; the second keeps 1 where
    // x + y is even and gives 0 where it is odd.
    if (page == 0 && x >= 8 * c.x && x < 8 * (c.x + c.w) && y >= c.y && y < c.y + c.h)
      for (int i = 0; i < c.times; ++i) v = shaded(v, x, y);
    return v;
  });
  expect_contract();
}

INSTANTIATE_TEST_SUITE_P(Table, Shade,
                         ::testing::Values(ShadeCase{"White", 15, 1, 5, 20, 12, 30},
                                           ShadeCase{"Blue", 1, 1, 5, 21, 12, 30},
                                           ShadeCase{"LightBlueTwice", 9, 2, 5, 20, 12, 30},
                                           ShadeCase{"AllColoursOddLine", -1, 1, 7, 33, 9, 41},
                                           // 2400 bytes, more than the scratch store holds at once.
                                           ShadeCase{"WholeWidthTall", -1, 1, 0, 100, 80, 30}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Text, ShadeRectOnPage1LeavesPage0Alone) {
  shade_rect(2, 3, 4, 5, 1);
  expect_pages([](int page, int x, int y) {
    const int v = backdrop(page, x, y);
    return page == 1 && x >= 16 && x < 48 && y >= 3 && y < 8 ? shaded(v, x, y) : v;
  });
}

// The box of the play-again question: pattern 5 in colour 8, framed in white.
TEST_F(Text, DrawBoxCoversTheCellsAndCastsItsShadow) {
  paint([](int, int, int) { return uint8_t{14}; });
  // The corners are inclusive cells: columns 31 to 48 give x 248 to 391, rows 9 to 16 give y 126
  // to 237. The shadow starts 8 pixels right and 7 lines down, and since 14 is bright it is a
  // plain 6 without a checkerboard.
  draw_box(31, 9, 48, 16, 15, 8, 5);
  expect_pages([](int page, int x, int y) {
    if (page != 0) return 14;
    if (x >= 248 && x <= 391 && y >= 126 && y <= 237) {
      if (x == 248 || x == 391 || y == 126 || y == 237) return 15;
      return (fill_patterns[5][y & 7] & (0x80 >> (x & 7))) ? 8 : 0;
    }
    if (x >= 392 && x <= 399 && y >= 133 && y <= 243) return 6;  // right shadow
    if (x >= 256 && x <= 391 && y >= 238 && y <= 243) return 6;  // bottom shadow
    return 14;
  });
  expect_contract();
}

TEST_F(Text, SolidBoxTakesItsCellsAndColours) {
  paint([](int, int, int) { return uint8_t{7}; });
  display.draw_page = 1;
  gfx::setactivepage(1);
  draw_solid_box(2, 1, 5, 2, 12, 1);
  display.draw_page = 0;
  gfx::setactivepage(0);
  expect_pages([](int page, int x, int y) {
    if (page != 1) return 7;
    if (x >= 16 && x <= 47 && y >= 14 && y <= 41) return x == 16 || x == 47 || y == 14 || y == 41 ? 12 : 1;
    // Background 7 is dark, so here the shadow is a checkerboard of 7 and 0, unlike the even
    // shadow over colour 14.
    const bool shadow = (x >= 48 && x <= 55 && y >= 21 && y <= 47) || (x >= 24 && x <= 47 && y >= 42 && y <= 47);
    return shadow ? shaded(7, x, y) : 7;
  });
}

}  // namespace
