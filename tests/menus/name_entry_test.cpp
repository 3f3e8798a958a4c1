/*
 * Checks how typed keys become the player's name. The first test calls the character filter alone.
 * The others run the whole entry on the fixture's machine, with keys and clicks from a script, and
 * read the outcome from records.player_name, where "Pelkin  " means that the earlier name was
 * kept.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "menus/mouse.h"
#include "menus/name_entry.h"
#include "records/records_state.h"
#include "tests/menus/menu_fixture.h"

namespace {

using test::MenuTest;

// Both ends of the range are taken: 'A' is 41h and 'z' is 7Ah. Position 8 gives 0 even for a
// letter, since a name holds eight characters.
TEST(NameCharacter, FoldsByCodeAndTakesOnlyTheCodesBetween41hAnd7Ah) {
  const struct {
    int code;
    int position;
    char result;
  } cases[] = {
      {'q', 0, 'Q'}, {'W', 1, 'w'}, {'z', 0, 'Z'}, {'A', 0, 'A'},   {'e', 7, 'e'}, {'`', 0, '@'}, {'[', 1, '{'},
      {'[', 0, '['}, {'_', 0, '_'}, {'^', 3, '^'}, {'\\', 2, '\\'}, {'a', 8, 0},   {'1', 0, 0},   {' ', 1, 0},
      {'@', 0, 0},   {'{', 1, 0},   {'.', 2, 0},   {0xE9, 1, 0},    {0, 0, 0},     {13, 0, 0},
  };
  // The cast turns 0xE9 into -23, so negative codes have to be refused as well.
  for (const auto& c : cases)
    EXPECT_EQ(name_character(static_cast<int8_t>(c.code), c.position), c.result) << c.code << " at " << c.position;
}

TEST_F(MenuTest, NameEntryTakesTheNameOnlyWhenLettersWereTypedAndConfirmed) {
  const struct {
    const char* script;
    const char* name;
  } cases[] = {
      {"key q\nkey W\nkey E\nkey R\nkey Enter", "Qwer    "},
      {"key Enter", "Pelkin  "},
      {"type abcdefghijk\nkey Enter", "Abcdefgh"},
      {"key Backspace\ntype ab\nkey Backspace\nkey Backspace\nkey Backspace\ntype c\nkey Enter", "C       "},
      {"type abc\nkey Esc", "Pelkin  "},
      {"type 1 2-x.y\nkey F1\nkey Left\nkey Enter", "Xy      "},
      {"type jo\nwait 100\nmouse press left\nwait 100\nmouse release left", "Jo      "},
      {"wait 100\nmouse press left\nwait 100\nmouse release left", "Pelkin  "},
  };
  for (const auto& c : cases) {
    start(c.script);
    mouse.pointer_x = 10;  // a click anywhere confirms, far from the window too
    mouse.pointer_y = 300;
    const auto before = page(0);
    enter_player_name();
    EXPECT_STREQ(records.player_name, c.name) << c.script;
    EXPECT_EQ(differences(page(0), before), 0) << c.script;
    EXPECT_EQ(differences(page(1), before), 0) << c.script;
  }
}

// Only the closing Esc ends this entry; had the click confirmed it, the name would be "Ed      ".
TEST_F(MenuTest, WithoutAMouseAClickIsNotRead) {
  start("type ed\nwait 100\nmouse press left\nwait 100\nmouse release left\nwait 100\nkey Esc", false);
  enter_player_name();
  EXPECT_STREQ(records.player_name, "Pelkin  ");
}

}  // namespace
