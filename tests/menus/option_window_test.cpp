/*
 * Opens the menu's option windows on the emulated screen and checks them by their pixels, the hit
 * map and the picks a script makes. A caption window is opened first and its picker inside it;
 * open_and_pick then runs on scripted keys or mouse until a choice is made, and closing the
 * caption puts the menu back. The tests share the window records and hit map in menus, which
 * start() defines afresh, so anything a test presets there is set after start().
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "menus/mouse.h"
#include "menus/option_windows.h"
#include "tests/menus/menu_fixture.h"
#include "tests/support/screen_text.h"

namespace {

using test::MenuTest;

// Each option window opened on the menu, read off the screen: its box in the frame and fill
// colours and its items' texts in their colours, at the places the game's windows have always had.
TEST_F(MenuTest, EachOptionWindowShowsItsBoxAndItsItems) {
  // Columns and rows count text cells of 8 by 14 pixels from 0, so column 33, row 11 starts at
  // pixel 264, 154.
  struct Text {
    int column, row;
    const char* text;
    uint8_t fg, bg;
  };
  const struct {
    const char* what;
    int16_t caption, picker;  // picker -1: a caption alone
    // Cells too, with right and bottom inside the box: the sound window's 31 to 47 covers pixels
    // 248 to 383, its rows 10 to 14 pixels 140 to 209.
    int left, top, right, bottom;
    uint8_t frame, fill;
    std::vector<Text> texts;
  } windows[] = {
      {"sound",
       SOUND_CAPTION,
       SOUND_PICKER,
       31,
       10,
       47,
       14,
       15,
       4,
       {{33, 11, "    Sound:   ", 14, 4}, {34, 13, " On  ", 15, 4}, {40, 13, " oFf ", 15, 4}}},
      {"height",
       HEIGHT_CAPTION,
       HEIGHT_PICKER,
       26,
       10,
       52,
       14,
       15,
       7,
       {{28, 11, "         Hight:        ", 14, 7}, {28, 13, " 0   1   2   3   4   5 ", 15, 7}}},
      {"start level",
       LEVEL_CAPTION,
       LEVEL_PICKER,
       14,
       10,
       56,
       14,
       15,
       8,
       {{16, 11, "             Start Level:              ", 15, 8},
        {16, 13, " 0   1   2   3   4   5   6   7   8   9 ", 15, 8}}},
      {"documents",
       DOCUMENTS_CAPTION,
       DOCUMENTS_PICKER,
       26,
       12,
       54,
       17,
       15,
       4,
       {{28, 13, " Generate Documentation? ", 14, 4},
        {28, 14, "   ( See Dorvak.doc )    ", 14, 4},
        {35, 16, " Yes ", 15, 4},
        {41, 16, " No ", 15, 4}}},
      {"name", NAME_CAPTION, -1, 31, 9, 48, 13, 15, 8, {{33, 10, "  Your Name?  ", 14, 8}}},
  };
  for (const auto& w : windows) {
    start("");
    open_window(w.caption);
    // The picker goes second because its items lie inside the box the caption draws; the name
    // window has none and skips this.
    if (w.picker >= 0) open_window(w.picker);
    const auto at = [&](int x, int y) { return pixel(0, x, y); };
    for (const Text& line : w.texts) {
      // The text lies on one plain colour, so the same background is given for every pixel.
      const auto behind = [&](int, int) { return line.bg; };
      EXPECT_EQ(test::read_text(at, behind, 8 * line.column, 14 * line.row, static_cast<int>(std::strlen(line.text)),
                                line.fg),
                line.text)
          << w.what << " at column " << line.column << ", row " << line.row;
    }
    // The outline's corners, and the fill just inside it and between the caption and the picker.
    const int x0 = 8 * w.left, y0 = 14 * w.top, x1 = 8 * (w.right + 1) - 1, y1 = 14 * (w.bottom + 1) - 1;
    for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}})
      EXPECT_EQ(pixel(0, x, y), w.frame) << w.what << " corner " << x << "," << y;
    // Half a cell in from the corner, which is past the outline: 252, 147 for the sound window.
    EXPECT_EQ(pixel(0, x0 + 4, y0 + 7), w.fill) << w.what;
    EXPECT_EQ(pixel(0, x1 - 4, y1 - 7), w.fill) << w.what;
    close_window(w.caption);
  }
  // The main menu's record: eight words, picked by these letters.
  EXPECT_EQ(menus.dialog_windows[MAIN_MENU_WINDOW].count, 8);
  EXPECT_STREQ(menus.dialog_windows[MAIN_MENU_WINDOW].hot_letters, "plhsncde");
}

// Counting from one leaves 0 free for "not found". Case matters, a repeated letter gives its first
// place, and the character 0 is not matched with the string's end.
TEST(WindowTable, FindHotLetterGivesTheFirstPositionFromOne) {
  const struct {
    const char* text;
    char c;
    int position;
  } cases[] = {{"plhsncde", 'p', 1}, {"plhsncde", 'e', 8}, {"plhsncde", 'P', 0}, {"yny", 'y', 1},
               {"012345", '5', 6},   {"", 'a', 0},         {"of", 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(find_hot_letter(c.text, c.c), c.position) << c.text << " " << c.c;
}

TEST_F(MenuTest, PickerItemsLieOnTheCaptionsLastBlankLine) {
  start("");
  const struct {
    int16_t picker;
    int row;
    std::vector<int> columns;
  } pickers[] = {{SOUND_PICKER, 13, {34, 40}},
                 {HEIGHT_PICKER, 13, {28, 32, 36, 40, 44, 48}},
                 {LEVEL_PICKER, 13, {16, 20, 24, 28, 32, 36, 40, 44, 48, 52}},
                 {DOCUMENTS_PICKER, 16, {35, 41}}};
  for (const auto& p : pickers) {
    // Drawing the items also fills the hit map, so no window needs to be open here.
    draw_window_items(p.picker);
    const DialogWindow& w = menus.dialog_windows[static_cast<size_t>(p.picker)];
    for (size_t i = 0; i < p.columns.size(); ++i) {
      const int column = p.columns[i];
      const auto length = static_cast<int>(std::strlen(w.items[i]));
      // The map must not keep the picker before: column 35 belonged to the sound window's first
      // item, cells 34 to 38, and is a gap between the height digits at 32 and 36.
      EXPECT_EQ(menus.item_hit_map[p.row][column - 1], NO_ITEM) << p.picker << " item " << i;  // a gap
      // The blanks around a word belong to its item, and items count from 0: height digit 3 owns
      // columns 40 to 42.
      for (int k = 0; k < length; ++k) EXPECT_EQ(menus.item_hit_map[p.row][column + k], i) << p.picker << " item " << i;
      EXPECT_EQ(menus.item_hit_map[p.row - 1][column], NO_ITEM);
    }
  }
}

// A picker inside its caption window, worked by the script; returns the pick.
struct PickCase {
  // Also becomes the test's name, so two cases must still differ once everything but letters and
  // digits is dropped.
  const char* what;
  int16_t caption, picker;
  int16_t current;  // the last confirmed choice on entry
  const char* script;
  // An item's index from 0, not the position from one that find_hot_letter gives.
  int16_t result;
  int16_t current_after;
};

class PickerInput : public MenuTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickerInput, ChoosesAsTheKeysAndButtonsSay) {
  const PickCase& c = GetParam();
  start(c.script);
  // Set after start(), which defines the windows again, and before the picker opens, which takes
  // it as the entry choice.
  menus.dialog_windows[static_cast<size_t>(c.picker)].current = c.current;
  open_window(c.caption);
  const int16_t result = open_and_pick(c.picker);
  close_window(c.caption);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(menus.dialog_windows[static_cast<size_t>(c.picker)].current, c.current_after);
}

// Wrapping, traced: keypad 4 twice from 0 goes to 9, then 8. A cancel drops the moves made: Right
// twice from 2 reaches 4, yet the right button returns 2. A digit from the main keyboard confirms
// at once, while keypad 7 leaves the choice alone.
INSTANTIATE_TEST_SUITE_P(
    Table, PickerInput,
    ::testing::Values(
        PickCase{"a main-keyboard digit picks at once", LEVEL_CAPTION, LEVEL_PICKER, 0, "key 7", 7, 7},
        PickCase{"keypad 4 acts as Left and wraps to the last", LEVEL_CAPTION, LEVEL_PICKER, 0,
                 "key KP4\nkey KP4\nkey Enter", 8, 8},
        PickCase{"keypad 7, 5 and 0 do nothing, keypad 6 acts as Right", LEVEL_CAPTION, LEVEL_PICKER, 2,
                 "key KP7\nkey KP5\nkey KP0\nkey KP6\nkey Enter", 3, 3},
        PickCase{"Right on the last wraps to the first", LEVEL_CAPTION, LEVEL_PICKER, 9, "key Right\nkey Enter", 0, 0},
        PickCase{"Up and Down do nothing side by side", HEIGHT_CAPTION, HEIGHT_PICKER, 3,
                 "key Up\nkey Down\nkey KP8\nkey KP2\nkey Space", 3, 3},
        PickCase{"an upper-case hot letter", SOUND_CAPTION, SOUND_PICKER, 0, "key F", 1, 1},
        PickCase{"Esc gives the entry choice back", SOUND_CAPTION, SOUND_PICKER, 1, "key Left\nkey Esc", 1, 1},
        PickCase{"Esc in the documents dialog gives Yes until No is confirmed", DOCUMENTS_CAPTION, DOCUMENTS_PICKER, 0,
                 "key Right\nkey Esc", 0, 0},
        PickCase{"the right button gives the entry choice back", HEIGHT_CAPTION, HEIGHT_PICKER, 2,
                 "key Right\nkey Right\nwait 100\nmouse press right\nwait 100\nmouse release right", 2, 2},
        PickCase{"other keys change nothing", HEIGHT_CAPTION, HEIGHT_PICKER, 1, "key a\nkey F1\nkey Tab\nkey Enter", 1,
                 1}),
    [](const auto& param_info) {
      // The description in camel case, letters and digits only.
      std::string name;
      bool word_start = true;
      for (const char* c = param_info.param.what; *c != 0; ++c) {
        // The character functions are undefined for negative values, which a plain char may hold.
        const auto u = static_cast<unsigned char>(*c);
        if (std::isalnum(u) == 0) {
          word_start = true;
          continue;
        }
        // "keypad 7, 5 and 0 do nothing" becomes Keypad75And0DoNothing; toupper leaves digits as
        // they are.
        name += word_start ? static_cast<char>(std::toupper(u)) : *c;
        word_start = false;
      }
      return name;
    });

TEST_F(MenuTest, AWindowReopensOnTheLastConfirmedChoice) {
  // One group of keys for each opening: 5 confirms, Right then Esc cancels, and Enter alone
  // confirms whatever the window opened on. Had Right been kept, the last pick would be 6.
  start("key 5\nwait 100\nkey Right\nkey Esc\nwait 100\nkey Enter");
  EXPECT_EQ(open_and_pick(LEVEL_PICKER), 5);
  EXPECT_EQ(open_and_pick(LEVEL_PICKER), 5);  // Right was not confirmed
  EXPECT_EQ(open_and_pick(LEVEL_PICKER), 5);
}

// The move is split in three because one read takes at most twenty mickeys; a single motion of 60
// would fall short of the digits.
TEST_F(MenuTest, AClickOnAnItemConfirmsItAndAClickBesideTheItemsIsIgnored) {
  // First a click on the wall above the digits, then a move onto digit 3 (column 40, row 13
  // under the middle of the pointer) and a click there.
  start(
      "wait 100\nmouse press left\nwait 100\nmouse release left\nwait 100\n"
      "mouse move 0 20\nwait 100\nmouse move 0 20\nwait 100\nmouse move 0 20\nwait 100\n"
      "mouse press left\nwait 100\nmouse release left");
  mouse.pointer_x = 300;
  mouse.pointer_y = 115;
  open_window(HEIGHT_CAPTION);
  EXPECT_EQ(open_and_pick(HEIGHT_PICKER), 3);
  // 115 plus three moves of 20, so none of the motion was cut.
  EXPECT_EQ(mouse.pointer_y, 175);
  // The pointer was drawn and erased: both pages show the same, without it.
  EXPECT_EQ(differences(page(0), page(1)), 0);
  close_window(HEIGHT_CAPTION);
}

TEST_F(MenuTest, ClosingPutsBackBothPagesAndTheFlags) {
  // Stays in the keyboard buffer until open_and_pick reads it, and confirms item 0, Yes.
  start("key Enter");
  const auto before = page(0);
  // Set before opening, so that the last check shows the flag has its value again after closing.
  program.blink_enabled = 1;
  open_window(DOCUMENTS_CAPTION);
  EXPECT_EQ(menus.menu_unobstructed, 0);
  EXPECT_GT(differences(page(0), before), 1000);
  open_window(DOCUMENTS_CAPTION);  // already saved: the box is drawn again, the backdrop kept
  EXPECT_EQ(open_and_pick(DOCUMENTS_PICKER), 0);
  // One close answers both openings. Had the second saved the backdrop again, this would put back
  // the window's own picture instead of the menu.
  close_window(DOCUMENTS_CAPTION);
  EXPECT_EQ(differences(page(0), before), 0);
  // Page 1 is compared with page 0's picture because start() leaves both pages alike.
  EXPECT_EQ(differences(page(1), before), 0);
  EXPECT_EQ(menus.menu_unobstructed, 1);
  // Cleared, so that the next opening saves the screen anew.
  EXPECT_EQ(menus.dialog_windows[DOCUMENTS_CAPTION].backdrop_saved, 0);
  EXPECT_EQ(program.blink_enabled, 1);
}

}  // namespace
