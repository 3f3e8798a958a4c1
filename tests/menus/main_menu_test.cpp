/*
 * Drives the main menu with scripted keys and mouse input, and checks what it chooses, stores and
 * leaves on the screen. A test first calls start() with its script, then sets the options, pointer
 * or current item it needs, and only then enters the menu. main_menu_select() is checked for one
 * choice by item number, run_main_menu() for the whole loop through the pickers until a game, a
 * demonstration or ProgramExit. Which item is lit is read back from the palette registers, not
 * from the pixels.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/program_exit.h"
#include "display/palette.h"
#include "engine/engine_state.h"
#include "menus/long_press_marks.h"
#include "menus/main_menu.h"
#include "menus/mouse.h"
#include "menus/option_windows.h"
#include "records/records_state.h"
#include "sound/sound_state.h"
#include "tests/menus/menu_fixture.h"

namespace {

using test::MenuTest;

class MainMenu : public MenuTest {
 protected:
  // The lit item by the palette: its register orange, every other item's white.
  int lit_item() const {
    // Negative results keep the failures apart: -1 when no item is lit, -2 when two are, -3 when a
    // register holds neither of the two menu colours. None can equal an item number, so a
    // comparison with an item also proves that the others are unlit.
    int lit = -1;
    for (int i = 0; i < MENU_ITEM_COUNT; ++i) {
      const uint8_t v = palette()[menu_item_registers[i]];
      if (v == MENU_HIGHLIGHT) {
        if (lit != -1) return -2;
        lit = i;
      } else if (v != MENU_NORMAL) {
        return -3;
      }
    }
    return lit;
  }
};

struct SelectCase {
  const char* name;
  const char* script;
  int16_t start_item;
  // Expected three times over: as the returned item, as the window's current item and as the lit
  // one.
  int16_t result;
};

class MenuKeys : public MainMenu, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(MenuKeys, SelectAndLightTheItem) {
  const SelectCase& c = GetParam();
  start(c.script);
  menus.dialog_windows[MAIN_MENU_WINDOW].current = c.start_item;
  EXPECT_EQ(main_menu_select(), c.result) << c.script;
  EXPECT_EQ(menus.dialog_windows[MAIN_MENU_WINDOW].current, c.result);
  EXPECT_EQ(lit_item(), c.result);
}

// Hot letters choose at once, without Enter, and start from another item so that a menu that
// ignored them could not pass. The arrows wrap over items 0 to 7: Up from 0 gives 7, Down from 7
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuKeys,
    ::testing::Values(SelectCase{"HotLetterP", "key p", 3, 0}, SelectCase{"UpperCaseHotLetterP", "key P", 3, 0},
                      SelectCase{"HotLetterC", "key C", 0, 5}, SelectCase{"HotLetterE", "key e", 2, 7},
                      SelectCase{"UpWrapsToTheLast", "key Up\nkey Enter", 0, 7},
                      SelectCase{"DownWrapsToTheFirst", "key Down\nkey Space", 7, 0},
                      SelectCase{"KeypadDown", "key KP2\nkey KP2\nkey Enter", 0, 2},
                      SelectCase{"KeypadUp", "key KP8\nkey Enter", 4, 3},
                      SelectCase{"OtherKeypadKeysDoNothing", "key KP4\nkey KP6\nkey KP5\nkey KP3\nkey Enter", 1, 1},
                      SelectCase{"EscDoesNothing", "key Down\nkey Esc\nkey Enter", 1, 2}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(MainMenu, FourHundredTicksWithoutAKeyOrMotionStartTheDemonstration) {
  const struct {
    const char* script;
    // When the idle count last began again, in milliseconds from the start; 0 if nothing in the
    // script restarts it.
    uint64_t last_input_ms;
  } cases[] = {{"", 0},
               {"wait 10000\nkey Tab", 10000},
               {"wait 5000\nmouse move 1 0", 5000},
               {"wait 5000\nmouse press left\nwait 100\nmouse release left", 0}};  // a click is no activity
  for (const auto& c : cases) {
    start(c.script);
    // Starting on item 2 shows that the timeout itself moves the choice to 6.
    menus.dialog_windows[MAIN_MENU_WINDOW].current = 2;
    const uint64_t start_ms = now_ms();
    EXPECT_EQ(main_menu_select(), 6);
    // More than 400 ticks after the last input: 401 ticks, each about 54.9 ms.
    const uint64_t took = now_ms() - start_ms - c.last_input_ms;
    // In whole milliseconds the bounds are 21970 and 22079, about one tick either side of the
    // expected 22025.
    EXPECT_GE(took, 400u * 54925u / 1000u) << c.script;
    EXPECT_LE(took, 402u * 54925u / 1000u) << c.script;
    EXPECT_EQ(menus.dialog_windows[MAIN_MENU_WINDOW].current, 6);
  }
}

TEST_F(MainMenu, TheTestUnderThePointerFindsTheFirstItemColourOnItsGrid) {
  start("");
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) t->set_pixel(0, x, y, 4);
  // The grid starts at the pointer and has 17 columns and 10 rows, 3 pixels apart: x from 200 to
  // 248, y from 100 to 127.
  mouse.pointer_x = 200;
  mouse.pointer_y = 100;
  EXPECT_EQ(menu_item_at_pointer(), -1);
  t->set_pixel(0, 201, 100, 13);  // between the grid's columns
  t->set_pixel(0, 200, 128, 13);  // below its last row
  // The pointer's and the wall's colours, over the whole grid.
  const uint8_t passed_over[] = {0, 2, 4, 6, 7, 8, 12, 15};
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < 17; ++column)
      t->set_pixel(0, 200 + 3 * column, 100 + 3 * row, passed_over[(row + column) % 8]);
  EXPECT_EQ(menu_item_at_pointer(), -1);
  t->set_pixel(0, 248, 103, 1);  // row 1, last column: Exit
  EXPECT_EQ(menu_item_at_pointer(), 7);
  t->set_pixel(0, 230, 127, 11);  // a later row does not count
  EXPECT_EQ(menu_item_at_pointer(), 7);
  t->set_pixel(0, 245, 100, 5);  // row 0 comes first: Doc.
  EXPECT_EQ(menu_item_at_pointer(), 5);
  t->set_pixel(1, 200, 100, 14);  // page 1 is not read
  EXPECT_EQ(menu_item_at_pointer(), 5);
}

TEST_F(MainMenu, AClickOnAWordChoosesItAndAClickOnTheWallChangesNothing) {
  // On the wall right of the words, then down and left onto Demo.
  std::string script = "wait 100\nmouse press left\nwait 100\nmouse release left\nwait 100\n";
  // Ten moves of 20 pixels take the pointer from x = 280 to 80; the waits let the menu follow each
  // one.
  for (int i = 0; i < 10; ++i) script += "mouse move -20 0\nwait 30\n";
  script += "mouse press left\nwait 100\nmouse release left\n";
  start(script);
  mouse.pointer_x = 280;
  mouse.pointer_y = 240;
  EXPECT_EQ(main_menu_select(), 6);
  EXPECT_EQ(mouse.pointer_x, 80);
  EXPECT_EQ(lit_item(), 6);
  EXPECT_EQ(differences(page(0), page(1)), 0) << "the pointer was left on a page";
}

TEST_F(MainMenu, ALongPressOverAWordChoosesItWhenTheFigureHasGone) {
  start("wait 100\nmouse press left\nwait 2000\nmouse release left");
  mouse.pointer_x = 70;  // over Exit
  mouse.pointer_y = 282;
  EXPECT_EQ(main_menu_select(), 7);
  EXPECT_EQ(program.mouse_present, 0);
  // The first mark's x follows from the pointer's: 70 - 45 + 40 = 65.
  EXPECT_EQ(menus.long_press_marks[0].x, 70 - 45 + 40);
  EXPECT_EQ(lit_item(), 7);
}

TEST_F(MainMenu, EveryChoiceDoesItsPart) {
  const struct {
    const char* what;
    const char* script;
    uint8_t sound_before;
    // What run_main_menu() returns, which is not an item number: 0 for play, and 1 for the
    // demonstration, though that is item 6.
    int16_t result;
    int start_level, rubble_height, sound_on;
    // Names are padded with spaces to eight characters, and the typed "ann" comes back with a
    // capital.
    const char* name;
  } cases[] = {
      {"level", "key l\nkey 4\nkey p", 1, 0, 4, 0, 1, "Pelkin  "},
      {"height by the arrows", "key h\nkey Right\nkey Right\nkey Enter\nkey Up\nkey Up\nkey Enter", 1, 0, 0, 2, 1,
       "Pelkin  "},
      {"sound off, then demo", "key s\nkey f\nkey d", 1, 1, 0, 0, 0, "Pelkin  "},
      // The in-game sound key turned it off; the dialog opens on its own last choice, On.
      {"sound from the dialog's own choice", "key s\nkey Esc\nkey p", 0, 0, 0, 0, 1, "Pelkin  "},
      {"name", "key n\ntype ann\nkey Enter\nkey p", 1, 0, 0, 0, 1, "Ann     "},
  };
  for (const auto& c : cases) {
    start(c.script);
    sound.sound_on = c.sound_before;
    int16_t result = -1;
    // A script that runs out is caught here so that the remaining cases still run; result then
    // stays -1, which no case expects.
    try {
      result = run_main_menu();
    } catch (const test::ScriptRanOut&) {
      ADD_FAILURE() << c.what << ": the menu was still waiting when the script ended";
    }
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(menus.options.start_level, c.start_level) << c.what;
    EXPECT_EQ(menus.options.rubble_height, c.rubble_height) << c.what;
    EXPECT_EQ(sound.sound_on, c.sound_on) << c.what;
    EXPECT_STREQ(records.player_name, c.name) << c.what;
  }
}

// The pickers open on the options, wherever they came from, and a window left with Esc keeps its
// option: Right then Enter moves the level on from 7, Esc leaves the height at 4.
TEST_F(MainMenu, EachPickerOpensOnItsOptionAndEscKeepsIt) {
  start("key l\nkey Right\nkey Enter\nkey h\nkey Left\nkey Esc\nkey s\nkey Enter\nkey p");
  // Set after start() and before the menu runs. Sound choice 1 means off, so Enter on it turns
  // sound_on from 1 to 0.
  menus.options = {.start_level = 7, .rubble_height = 4, .sound_choice = 1};
  sound.sound_on = 1;
  EXPECT_EQ(run_main_menu(), 0);
  EXPECT_EQ(menus.options.start_level, 8);
  EXPECT_EQ(menus.options.rubble_height, 4);
  EXPECT_EQ(menus.options.sound_choice, 1);
  EXPECT_EQ(sound.sound_on, 0);
}

TEST_F(MainMenu, AltQAndExitEndTheProgramFromTheMenuAndItsPickers) {
  const struct {
    const char* script;
    bool ends;
  } cases[] = {
      {"key Alt+Q", true},
      {"key Down\nkey Alt+Q", true},
      {"key l\nkey Right\nkey Alt+Q", true},
      {"key c\nkey Alt+Q", true},
      {"key e", true},
      {"key Up\nkey Enter", true},
      // The name prompt takes only characters: Alt+Q gives none.
      {"key n\nkey Alt+Q\nkey Esc\nkey p", false},
  };
  for (const auto& c : cases) {
    start(c.script);
    if (c.ends) {
      EXPECT_THROW(run_main_menu(), ProgramExit) << c.script;
    } else {
      EXPECT_EQ(run_main_menu(), 0) << c.script;
    }
  }
}

TEST_F(MainMenu, TheMenuWaitsTwoHundredMillisecondsAfterTheName) {
  start("key n\nkey Esc\nkey p");
  EXPECT_EQ(run_main_menu(), 0);
  EXPECT_GE(now_ms(), 200u);
  EXPECT_LT(now_ms(), 240u);  // and up to one pointer pass before each of the two keys
}

TEST_F(MainMenu, PlayAgainTakesOnlyYAndNAndDrawsItsBoxOnBothPages) {
  start("key Enter\nkey Esc\nkey a\nkey z\nkey KP5\nkey N");
  const auto before = page(0);
  EXPECT_EQ(ask_play_again(), 'N');
  const auto after0 = page(0);
  const auto after1 = page(1);
  int inside = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const size_t i = static_cast<size_t>(y * 640 + x);
      const bool in_box_area = x >= 31 * 8 && y >= 98;
      if (!in_box_area) {
        EXPECT_EQ(after0[i], before[i]) << x << "," << y;
      }
      // Counts changed pixels over the whole page, but any outside the box area have already
      // failed above. The minimum of 5000 guards against a box that was never drawn.
      inside += after0[i] != before[i];
    }
  }
  EXPECT_GT(inside, 5000);
  EXPECT_EQ(differences(after0, after1), 0);
}

}  // namespace
