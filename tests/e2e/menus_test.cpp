// The menu and its dialogs through the headless runner, once by keys and once by the mouse:
// the choices are read back from the run's summary (the level and height a game starts with,
// the name in the table after it), the screens from the shots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/png_reader.h"
#include "tests/support/run_program.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t ORANGE = 0xFFAA00;  // EGA 26h, the lit word

// The pointer from where it is to (x, y), at most 20 mickeys a read and a read every pass.
class PointerPath {
 public:
  PointerPath(int x, int y) : x_(x), y_(y) {}
  std::string to(int x, int y) {
    std::string s;
    while (x_ != x || y_ != y) {
      const int dx = std::clamp(x - x_, -20, 20);
      const int dy = std::clamp(y - y_, -20, 20);
      s += "mouse move " + std::to_string(dx) + " " + std::to_string(dy) + "\nwait 40\n";
      x_ += dx;
      y_ += dy;
    }
    return s + "wait 100\n";
  }

 private:
  int x_, y_;
};

// The opening and the credits, each left with a key; then the menu.
const char* const TO_THE_MENU = "wait 500\nkey Enter\nwait 500\nkey Enter\nwait 800\n";
const char* const CLICK = "mouse press left\nwait 60\nmouse release left\nwait 400\n";
// After a game ended with Alt+A: the game-over sequence, then No to the question.
const char* const END_AND_ANSWER_NO =
    "key Alt+A\nwait 15000\nshot question\nkey n\nwait 5000\nkey n\nwait 5000\nkey n\nwait 1000\n";

bool has_colour(const test::Picture& p, int x0, int y0, int x1, int y1, uint32_t rgb) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (p.at(x, y) == rgb) return true;
  return false;
}

test::Picture shot(const std::filesystem::path& dir, const char* name) {
  test::Picture p;
  EXPECT_TRUE(test::read_png((dir / (std::string(name) + ".png")).string(), p)) << name;
  return p;
}

// The highlighted item of a picker: its text cell's background is white.
bool item_lit(const test::Picture& p, int column, int row) { return p.at(8 * column, 14 * row + 1) == WHITE; }

std::string name_in_table(const std::string& state, const std::string& name) {
  const auto at = state.find("{\"name\": \"" + name + "\"");
  return at == std::string::npos ? "" : state.substr(at, 40);
}

TEST(MenusEndToEnd, EveryDialogByTheKeys) {
  const test::ScratchDir dir("menu-keys");
  const std::string script =
      std::string(TO_THE_MENU) +
      "key Down\nwait 100\nshot level_lit\nkey Enter\nwait 300\n"
      "key Right\nkey Right\nkey Right\nwait 100\nshot level_dialog\nkey Enter\nwait 300\n"
      "key H\nwait 300\nshot height_dialog\nkey 2\nwait 300\n"
      "key s\nwait 300\nshot sound_dialog\nkey f\nwait 300\n"
      "key n\nwait 300\ntype tester\nwait 100\nshot name_dialog\nkey Enter\nwait 500\n"
      "key c\nwait 300\nkey Right\nwait 100\nshot documents_dialog\nkey Esc\nwait 300\nshot menu_after\n"
      "key p\nwait 2500\nshot game\n" +
      std::string(END_AND_ANSWER_NO);
  const auto run = test::run_script(dir, script, "--seed 3");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(test::state_number(run.state, "start_level"), 3) << run.state;
  EXPECT_EQ(test::state_number(run.state, "rubble_height"), 2);
  EXPECT_EQ(test::state_number(run.state, "sound_on"), 0);
  EXPECT_NE(name_in_table(run.state, "Tester  "), "") << run.state;
  // Esc left the documents dialog: nothing was written.
  for (const char* f : {"help.me!", "zelmot.doc", "dorvak.doc"}) EXPECT_FALSE(std::filesystem::exists(dir / f)) << f;

  // Level lit in orange, Play white again.
  const auto lit = shot(dir, "level_lit");
  EXPECT_TRUE(has_colour(lit, 60, 47, 209, 74, ORANGE));
  EXPECT_FALSE(has_colour(lit, 60, 8, 173, 43, ORANGE));
  EXPECT_TRUE(item_lit(shot(dir, "level_dialog"), 28, 13));      // " 3 "
  EXPECT_TRUE(item_lit(shot(dir, "height_dialog"), 28, 13));     // " 0 ", its first opening
  EXPECT_TRUE(item_lit(shot(dir, "sound_dialog"), 34, 13));      // " On  "
  EXPECT_TRUE(item_lit(shot(dir, "documents_dialog"), 41, 16));  // " No ", not confirmed
  // Every dialog's backdrop was put back: the menu as it was before the first.
  const auto after = shot(dir, "menu_after");
  int differ = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool words = x < 250 && y < 320;                            // their light moved
      const bool pointer = x >= 300 && x < 360 && y >= 160 && y < 200;  // its frames take turns
      differ += after.at(x, y) != lit.at(x, y) && !words && !pointer;
    }
  EXPECT_EQ(differ, 0);
  // The game starts at level 3 over two rows of rubble.
  EXPECT_GE(test::state_number(run.state, "level"), 3);
}

TEST(MenusEndToEnd, EveryDialogByTheMouseAndTheNextCycleFromTheMenu) {
  const test::ScratchDir dir("menu-mouse");
  PointerPath pointer(310, 170);
  // One step a statement: the moves depend on where the last one ended.
  std::string script = TO_THE_MENU;
  const auto click_at = [&](int x, int y, const char* shot_name = nullptr) {
    script += pointer.to(x, y);
    if (shot_name) script += std::string("shot ") + shot_name + "\n";
    script += CLICK;
  };
  click_at(100, 50, "pointer_on_level");
  click_at(206, 178, "pointer_on_digit");  // level 3
  click_at(100, 90);
  click_at(334, 178);  // height 4
  click_at(100, 128);
  click_at(302, 178);  // sound off
  click_at(100, 128);
  script += "mouse press right\nwait 60\nmouse release right\nwait 400\n";  // leaves it off
  click_at(100, 167);
  // The name prompt reads no motion: the pointer stays where it was, and a click anywhere
  // confirms.
  script += "type mouser\nwait 300\n" + std::string(CLICK);
  click_at(100, 12, "pointer_on_play");
  script += "wait 2500\nkey Alt+A\nwait 15000\nkey y\nwait 8000\nshot next_menu\nkey e\nwait 1000\n";
  const auto run = test::run_script(dir, script, "--seed 4");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_NE(run.state.find("\"ended\": \"program ended\""), std::string::npos) << "Exit ended it";
  EXPECT_EQ(test::state_number(run.state, "start_level"), 3) << run.state;
  EXPECT_EQ(test::state_number(run.state, "rubble_height"), 4);
  EXPECT_EQ(test::state_number(run.state, "sound_on"), 0);
  EXPECT_NE(name_in_table(run.state, "Mouser  "), "") << run.state;
  EXPECT_EQ(test::state_number(run.state, "menu_item"), 7);

  EXPECT_TRUE(item_lit(shot(dir, "pointer_on_digit"), 16, 13));  // the level dialog opened on 0
  // The next play cycle shows the painted menu with its best results, Play lit.
  const auto next = shot(dir, "next_menu");
  EXPECT_TRUE(has_colour(next, 60, 8, 173, 43, ORANGE));
  EXPECT_TRUE(has_colour(next, 60, 281, 167, 308, WHITE));
}

TEST(MenusEndToEnd, TheNameCanBeChangedBetweenPiecesAndWhileAPieceFalls) {
  const test::ScratchDir dir("menu-name-in-game");
  // Two rows of rubble, so that each game's 200 points enter the table. In the first game the N
  // typed with Play waits in the buffer for the hot keys of the first drip; in the second it
  // comes while the first piece falls.
  const std::string script = std::string(TO_THE_MENU) +
                             "key h\nwait 300\nkey 2\nwait 300\n"
                             "key p\nkey n\ntype ann\nkey Enter\nwait 2500\nkey Alt+A\nwait 15000\nkey y\nwait 8000\n"
                             "key p\nwait 2500\nshot before_name\nkey n\nwait 300\nshot name_prompt\n"
                             "type later\nkey Enter\nwait 50\nshot after_name\n" +
                             END_AND_ANSWER_NO;
  const auto run = test::run_script(dir, script, "--seed 5");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_NE(name_in_table(run.state, "Ann     "), "") << run.state;
  EXPECT_NE(name_in_table(run.state, "Later   "), "") << run.state;

  const auto before = shot(dir, "before_name");
  const auto prompt = shot(dir, "name_prompt");
  const auto after = shot(dir, "after_name");
  // The prompt's frame over the well, and the well as it was once it is closed.
  int frame = 0;
  for (int x = 250; x < 390; ++x) frame += prompt.at(x, 126) == WHITE && before.at(x, 126) != WHITE;
  EXPECT_EQ(frame, 140);
  int box_changed = 0;
  int ranking_changed = 0;
  int elsewhere_changed = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      if (after.at(x, y) == before.at(x, y)) continue;
      if (x >= 248 && x < 408 && y >= 126 && y < 210) ++box_changed;  // the box and its shadow
      else if (x >= 488 && y < 140) ++ranking_changed;                // the live ranking
      else ++elsewhere_changed;
    }
  EXPECT_EQ(box_changed, 0);
  EXPECT_GT(ranking_changed, 0) << "the live ranking shows the new name at once";
  EXPECT_EQ(elsewhere_changed, 0);
}

TEST(MenusEndToEnd, TheDocumentsAreWrittenOnlyWhenYesIsConfirmed) {
  const struct {
    const char* answer;  // in the dialog, which opens on Yes
    bool written;
  } cases[] = {
      {"key Enter", true},
      {"key Esc", false},
      {"mouse press right\nwait 60\nmouse release right", false},
  };
  for (const auto& c : cases) {
    const test::ScratchDir dir("documents");
    const auto run = test::run_script(dir, std::string(TO_THE_MENU) + "key c\nwait 300\n" + c.answer +
                                               "\nwait 300\nshot menu_after\nkey e\nwait 300\n");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    for (const char* f : {"help.me!", "zelmot.doc", "dorvak.doc"})
      EXPECT_EQ(std::filesystem::exists(dir / f), c.written) << c.answer << ": " << f;
  }
}

// Page 0 with the pointer drawn differs from the same screen without a mouse only where the
// pointer and its shadow are now: every step clears the whole of its last place.
TEST(MenusEndToEnd, ThePointerLeavesNoTrailInTheMenuOrInAPicker) {
  const char* const menu_motions =
      "mouse move 20 0\nwait 40\nmouse move 0 20\nwait 40\nmouse move 0 20\nwait 40\n"
      "mouse move 0 20\nwait 40\nmouse move 0 20\nwait 40\nmouse move -13 -7\nwait 40\n"
      "mouse move 0 -20\nwait 40\nmouse move 17 0\nwait 40\nmouse move -20 20\nwait 200\n";
  const char* const picker_motions =
      "mouse move 0 -20\nwait 40\nmouse move -20 0\nwait 40\nmouse move -20 0\nwait 40\n"
      "mouse move 0 20\nwait 40\nmouse move 20 20\nwait 40\nmouse move 3 0\nwait 200\n";
  const std::string script = std::string(TO_THE_MENU) + menu_motions + "shot menu\nkey s\nwait 300\n" + picker_motions +
                             "shot picker\nkey Esc\nwait 300\nkey e\nwait 300\n";
  const test::ScratchDir with("trail"), without("no-trail");
  const auto run = test::run_script(with, script);
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  ASSERT_EQ(test::run_script(without, script, "--no-mouse").status, 0);
  // Where the pointer ends in each: the moves' sums from 310, 170 (none reaches an edge).
  const struct {
    const char* shot;
    int x, y;
  } places[] = {{"menu", 310 + 4, 170 + 73}, {"picker", 310 + 4 - 17, 170 + 73 + 20}};
  for (const auto& p : places) {
    const auto a = shot(with, p.shot), b = shot(without, p.shot);
    int inside = 0, outside = 0;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) {
        if (a.at(x, y) == b.at(x, y)) continue;
        // The sprite from (x + 2, y + 2) and its shadow from (x + 6, y + 5), 34 by 17 each.
        const bool pointer = x >= p.x + 2 && x < p.x + 40 && y >= p.y + 2 && y < p.y + 22;
        ++(pointer ? inside : outside);
      }
    EXPECT_GT(inside, 0) << p.shot << ": the pointer is not where it should be";
    EXPECT_EQ(outside, 0) << p.shot;
  }
}

TEST(MenusEndToEnd, WithoutAMouseTheMenuWorksByKeysAlone) {
  const test::ScratchDir dir("menu-no-mouse");
  const auto run = test::run_script(
      dir,
      "wait 500\nkey Enter\nwait 500\nkey Enter\nwait 800\nmouse move 30 30\nmouse press left\nwait 2000\n"
      "mouse release left\nwait 300\nshot menu\nkey KP8\nwait 100\nkey Enter\nwait 1000\n",
      "--no-mouse");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(test::state_number(run.state, "mouse_present"), 0);
  EXPECT_EQ(test::state_number(run.state, "long_press_marks"), 0);
  EXPECT_NE(run.state.find("\"ended\": \"program ended\""), std::string::npos) << "Exit, by keypad 8 and Enter";
}

}  // namespace
