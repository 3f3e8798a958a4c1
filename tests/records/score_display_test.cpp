// The best-results lists as pixels: the real 8x14 glyphs, in the lists' colours, on the page
// chosen by draw_page, and nothing else touched.
#include "records/score_display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/font.h"
#include "display/pages.h"
#include "engine/engine_state.h"
#include "menus/long_press_marks.h"
#include "menus/option_windows.h"
#include "records/records_state.h"
#include "records/score_layout.h"
#include "tests/support/test_machine.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 350;
constexpr char NAMES[HIGH_SCORE_COUNT][NAME_LENGTH + 1] = {"Ann     ", "Bea     ", "Cid     ", "Dee     ",
                                                           "Eve     ", "Fay     ", "Gus     ", "Hal     "};
constexpr char PLAYER[] = "Pelkin  ";

// What the pages held before: colours the lists never use, so any cell they touch shows.
uint8_t backdrop(int page, int x, int y) { return static_cast<uint8_t>(9 + ((x + y + page) & 1)); }

ScoreTable table_of(const std::array<uint32_t, HIGH_SCORE_COUNT>& scores) {
  ScoreTable table{};
  for (int k = 0; k < HIGH_SCORE_COUNT; ++k) {
    std::memcpy(table[k].name, NAMES[k], NAME_LENGTH + 1);
    table[k].score = scores[k];
  }
  return table;
}

// A page as colour numbers, with text put on it the way put_text draws it.
class Picture {
 public:
  explicit Picture(int page) : pixels_(WIDTH * HEIGHT) {
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x) pixels_[index(x, y)] = backdrop(page, x, y);
  }
  void text(int col, int row, const std::string& s, uint8_t fg) {
    for (size_t i = 0; i < s.size(); ++i)
      for (int line = 0; line < FONT_HEIGHT; ++line) {
        const uint8_t bits = font_8x14[static_cast<uint8_t>(s[i]) * FONT_HEIGHT + line];
        for (int b = 0; b < 8; ++b)
          pixels_[index(8 * (col + static_cast<int>(i)) + b, 14 * row + line)] =
              (bits & (0x80 >> b)) != 0 ? fg : static_cast<uint8_t>(LIST_BACKGROUND);
      }
  }
  void pixel(int x, int y, uint8_t c) { pixels_[index(x, y)] = c; }
  uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }

 private:
  static size_t index(int x, int y) { return static_cast<size_t>(y * WIDTH + x); }
  std::vector<uint8_t> pixels_;
};

class ScoreDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    t.graphics_mode();
    for (int page = 0; page < 2; ++page)
      for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) t.set_pixel(page, x, y, backdrop(page, x, y));
    display.draw_page = 1;
  }
  // Both pages against the expected page 1 and an untouched page 0; the first few faults, with
  // their text cells.
  ::testing::AssertionResult pages_are(const Picture& page1) const {
    const Picture page0(0);
    std::string faults;
    int count = 0;
    for (int page = 0; page < 2; ++page)
      for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
          const uint8_t want = (page == 0 ? page0 : page1).at(x, y);
          const uint8_t got = t.pixel(page, x, y);
          if (got == want) continue;
          if (count++ < 5)
            faults += "\n  page " + std::to_string(page) + " (" + std::to_string(x) + ", " + std::to_string(y) +
                      ") in cell " + std::to_string(x / 8) + "," + std::to_string(y / 14) + ": " + std::to_string(got) +
                      " instead of " + std::to_string(want);
        }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ:" << faults;
  }
  test::TestMachine t;

 private:
};

TEST_F(ScoreDisplay, MenuListShowsTheEntriesInOrderWithTheBestInRed) {
  // The best score as ten digits; equal scores and scores of 0 keep their stored order; a name
  // byte that decoded to 0 ends that name on screen.
  records.high_scores = table_of({4294967295u, 700, 700, 300, 0, 0, 0, 0});
  std::memcpy(records.high_scores[3].name, "Dee\0zzzz", NAME_LENGTH);
  // Marks of the long-press animation: slots with x or y at 0 hold none.
  const uint8_t dot[] = {1, 1, 0x0C};  // one pixel of colour 12
  menus.mark_sprite = dot;
  menus.long_press_marks[0] = {100, 200};
  menus.long_press_marks[1] = {0, 210};
  menus.long_press_marks[2] = {120, 0};
  menus.long_press_marks[99] = {300, 250};

  draw_score_table(36, 1);
  draw_long_press_marks();

  Picture expected(1);
  for (int k = 0; k < HIGH_SCORE_COUNT; ++k) {
    const uint8_t colour = k == 0 ? 4 : 0;
    expected.text(36, 1 + k, records.high_scores[k].name, colour);
    expected.text(45, 1 + k, score_digits(records.high_scores[k].score).data(), colour);
  }
  expected.pixel(100, 200, 12);
  expected.pixel(300, 250, 12);
  EXPECT_TRUE(pages_are(expected));
}

struct RankingCase {
  const char* what;
  std::array<uint32_t, HIGH_SCORE_COUNT> stored;
  uint32_t score;
  int running_line;
};

TEST_F(ScoreDisplay, LiveRankingDrawsNineLinesWithTheRunningGameInYellow) {
  const RankingCase cases[] = {
      {"start of a game", {20000, 10000, 5000, 2000, 1000, 500, 200, 100}, 0, 8},
      {"stored scores of 0", {900, 800, 700, 0, 0, 0, 0, 0}, 0, 3},
      {"equal to stored scores", {900, 500, 500, 500, 100, 50, 20, 10}, 500, 1},
      {"past the best, ten digits", {20000, 10000, 5000, 2000, 1000, 500, 200, 100}, 4294967295u, 0},
  };
  for (const RankingCase& c : cases) {
    SetUp();
    records.high_scores = table_of(c.stored);
    engine.score = c.score;

    draw_live_ranking(61, 1);

    Picture expected(1);
    int stored = 0;
    for (int line = 0; line < HIGH_SCORE_COUNT + 1; ++line) {
      const int row = 1 + line;
      if (line == c.running_line) {
        // Only this line's number field is cleared, seven cells, before its number.
        expected.text(61, row, PLAYER, 14);
        expected.text(70, row, "       ", 0);
        expected.text(70, row, score_digits(c.score).data(), 14);
        continue;
      }
      const uint8_t colour = line == 0 ? 4 : 0;
      expected.text(61, row, NAMES[stored], colour);
      expected.text(70, row, score_digits(c.stored[static_cast<size_t>(stored)]).data(), colour);
      ++stored;
    }
    EXPECT_TRUE(pages_are(expected)) << c.what;
  }
}

}  // namespace
