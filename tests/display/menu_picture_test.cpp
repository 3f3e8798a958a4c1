// The stored screen pictures hold what the program relies on when it draws over them: the menu's
// item colours only in their own words, where the mouse test finds them, the places kept free
// for the best-results list, the emblem, the sun, the heart and the ticker, and the game
// screen's panels, its lamp and the rim over the well.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/pictures.h"
#include "display/stored_pictures.h"
#include "tests/support/test_machine.h"

namespace {

struct Box {
  int x0, y0, x1, y1;
  bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct MenuWord {
  const char* word;
  uint8_t colour;
  Box box;  // where the painted word lies
};

// The menu items in index order, with the colour that identifies each.
constexpr MenuWord MENU_WORDS[] = {
    {"Play", 13, {60, 8, 173, 43}},     {"Level", 14, {60, 47, 209, 74}}, {"Height", 11, {60, 86, 239, 121}},
    {"Sound", 10, {60, 125, 233, 152}}, {"Name", 9, {60, 164, 221, 191}}, {"Doc.", 5, {60, 203, 173, 230}},
    {"Demo", 3, {60, 242, 221, 269}},   {"Exit", 1, {60, 281, 167, 308}},
};

constexpr Box LIST_AREA{288, 14, 447, 125};  // best results, text column 36, rows 1-8
constexpr Box EMBLEM_AREA{8, 320, 37, 345};
constexpr Box SUN_AREA{0, 0, 76, 55};
constexpr Box HEART_AREA{210, 147, 285, 195};
constexpr int TICKER_TOP = 330, TICKER_BOTTOM = 343;

class ScreenPicture : public ::testing::Test {
 protected:
  void SetUp() override { t.graphics_mode(); }

  // Decodes a stored picture onto page 1 and reads it back; a page of one plain colour is a
  // decoder or an embedded picture gone wrong, and fails the test.
  void decode(const uint8_t* image) {
    draw_packed_image(image, 1);
    pixels.assign(640 * 350, 0);
    bool plain = true;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) {
        pixels[static_cast<size_t>(y * 640 + x)] = t.pixel(1, x, y);
        plain = plain && pixels[static_cast<size_t>(y * 640 + x)] == pixels[0];
      }
    if (plain)
      FAIL() << "the stored picture decodes to a plain page: the packed-image decoder or the "
                "embedded picture is broken";
  }
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y * 640 + x)]; }

  // The main menu's mouse test: ten rows from py down in steps of 3, seventeen columns from px
  // in steps of 3; the first item colour met decides.
  int item_at(int px, int py) const {
    for (int y = py; y <= py + 27; y += 3)
      for (int x = px; x <= px + 48; x += 3) {
        if (x >= 640 || y >= 350) continue;
        for (int i = 0; i < 8; ++i)
          if (at(x, y) == MENU_WORDS[i].colour) return i;
      }
    return -1;
  }

  test::TestMachine t;
  std::vector<uint8_t> pixels;
};

TEST_F(ScreenPicture, MenuItemColoursLieOnlyInTheirOwnWords) {
  decode(menu_image);
  if (HasFatalFailure()) return;
  int found[8] = {};
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x)
      for (int i = 0; i < 8; ++i) {
        if (at(x, y) != MENU_WORDS[i].colour) continue;
        ++found[i];
        ASSERT_TRUE(MENU_WORDS[i].box.contains(x, y)) << "colour " << int(MENU_WORDS[i].colour) << " of "
                                                      << MENU_WORDS[i].word << " at (" << x << "," << y << ")";
      }
  for (int i = 0; i < 8; ++i) EXPECT_GT(found[i], 0) << MENU_WORDS[i].word << " is not painted";
}

TEST_F(ScreenPicture, MenuKeepsTheListAndEmblemPlacesCalm) {
  decode(menu_image);
  if (HasFatalFailure()) return;
  // The list is drawn on light grey: its place is light grey already, so the gaps between the
  // names and the numbers look like one panel.
  for (int y = LIST_AREA.y0; y <= LIST_AREA.y1; ++y)
    for (int x = LIST_AREA.x0; x <= LIST_AREA.x1; ++x) ASSERT_EQ(at(x, y), 7) << "(" << x << "," << y << ")";
  for (int y = EMBLEM_AREA.y0; y <= EMBLEM_AREA.y1; ++y)
    for (int x = EMBLEM_AREA.x0; x <= EMBLEM_AREA.x1; ++x)
      for (const auto& w : MENU_WORDS) ASSERT_NE(at(x, y), w.colour) << "(" << x << "," << y << ")";
}

TEST_F(ScreenPicture, PointingAtTheUpperHalfOfAWordSelectsIt) {
  decode(menu_image);
  if (HasFatalFailure()) return;
  for (int i = 0; i < 8; ++i) {
    const Box& b = MENU_WORDS[i].box;
    for (int y = b.y0; y <= (b.y0 + b.y1) / 2; ++y)
      for (int x = b.x0 - 20; x <= b.x1 - 6; ++x)
        ASSERT_EQ(item_at(x, y), i) << MENU_WORDS[i].word << ", pointer at (" << x << "," << y << ")";
  }
  // Bare wall and the list select nothing.
  for (auto [x, y] : {std::pair{300, 20}, std::pair{400, 180}, std::pair{480, 260}, std::pair{560, 300}})
    EXPECT_EQ(item_at(x, y), -1) << "pointer at (" << x << "," << y << ")";
}

TEST_F(ScreenPicture, OpeningSceneLeavesRoomForTheSunHeartAndTicker) {
  decode(intro_image);
  if (HasFatalFailure()) return;
  // The sun's frames are drawn over plain sky (blue and light blue).
  for (int y = SUN_AREA.y0; y <= SUN_AREA.y1; ++y)
    for (int x = SUN_AREA.x0; x <= SUN_AREA.x1; ++x)
      ASSERT_TRUE(at(x, y) == 1 || at(x, y) == 9) << "sky at (" << x << "," << y << ") is " << int(at(x, y));
  // The heart beats in place of a letter: plain sign blue.
  for (int y = HEART_AREA.y0; y <= HEART_AREA.y1; ++y)
    for (int x = HEART_AREA.x0; x <= HEART_AREA.x1; ++x) ASSERT_EQ(at(x, y), 1) << "(" << x << "," << y << ")";
  // The yellow ticker needs dark ground: no light colour (7, 9-15) on its lines.
  for (int y = TICKER_TOP; y <= TICKER_BOTTOM; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_TRUE(at(x, y) < 7 || at(x, y) == 8) << "(" << x << "," << y << ")";
}

TEST_F(ScreenPicture, GameScreenKeepsThePlacesTheProgramDrawsOnAndARimOverTheWell) {
  decode(game_screen_image);
  if (HasFatalFailure()) return;
  const auto all = [&](Box b, auto ok) {
    for (int y = b.y0; y <= b.y1; ++y)
      for (int x = b.x0; x <= b.x1; ++x)
        if (!ok(at(x, y)))
          return "(" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(at(x, y));
    return std::string();
  };
  // The ranking is copied with its panel (its nine lines and the margin round them): plain
  // light grey, no label on it.
  EXPECT_EQ(all({480, 10, 631, 149}, [](uint8_t c) { return c == 7; }), "") << "ranking panel";
  EXPECT_EQ(all({200, 154, 207, 167}, [](uint8_t c) { return c == 15; }), "") << "level field";
  EXPECT_EQ(all({239, 48, 399, 288}, [](uint8_t c) { return c == 0; }), "") << "inside of the well";
  // The figure dives behind the rim: lines 45 and 46, the last two of the strip shown above the
  // well, are a lit stone edge across the well's whole width, not wall.
  EXPECT_EQ(all({240, 45, 399, 46}, [](uint8_t c) { return c == 7 || c == 15; }), "") << "rim";
  // Colour 13 blinks during play: the lamp has it, nothing else.
  int lamp = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x)
      if (at(x, y) == 13) {
        ++lamp;
        EXPECT_TRUE(x >= 420 && x <= 450 && y >= 24 && y <= 48) << "colour 13 at (" << x << "," << y << ")";
      }
  EXPECT_GT(lamp, 0);
}

TEST_F(ScreenPicture, GameScreenKeepsDarkGreyForTheWellAndTheBonusSlots) {
  // A level rise lights colour 8 for a moment to flash the well's empty cells; dark grey
  // anywhere else on the stored screen would flash with them.
  decode(game_screen_image);
  if (HasFatalFailure()) return;
  constexpr Box FLASHING[] = {{239, 48, 399, 288}, {480, 170, 607, 181}, {480, 220, 607, 231}};
  int outside = 0;
  std::string first;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      if (at(x, y) != 8) continue;
      bool inside = false;
      for (const Box& b : FLASHING) inside = inside || b.contains(x, y);
      if (inside) continue;
      if (outside++ == 0) first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  EXPECT_EQ(outside, 0) << "dark grey outside the well and the bonus slots, first at " << first;
}

}  // namespace
