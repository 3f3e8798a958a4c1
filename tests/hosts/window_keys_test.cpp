#include "hosts/window_keys.h"

#include <gtest/gtest.h>

#include <set>

#include "common/key_codes.h"
#include "machine/keyboard.h"

// What the game would read for each window key if the window let it through: none of them may be a
// key the game answers to, in play, in the menus or on the boss screen.
TEST(WindowKeys, NoneIsAKeyTheGameReads) {
  const std::set<uint16_t> game_keys = {KEY_ESC,       KEY_ENTER,    KEY_SPACE,     KEY_BACKSPACE, KEY_TAB,
                                        KEY_SHIFT_TAB, KEY_F1,       KEY_F2,        KEY_ALT_A,     KEY_ALT_Q,
                                        KEY_N,         KEY_LOWER_N,  KEY_S,         KEY_LOWER_S,   KEY_KEYPAD_PLUS,
                                        KEY_UP,        KEY_DOWN,     KEY_LEFT,      KEY_RIGHT,     KEY_HOME,
                                        KEY_END,       KEY_PAGE_UP,  KEY_PAGE_DOWN, KEY_KEYPAD_1,  KEY_KEYPAD_3,
                                        KEY_KEYPAD_4,  KEY_KEYPAD_6, KEY_KEYPAD_7,  KEY_KEYPAD_9};
  for (const pc::WindowKey& k : pc::WINDOW_KEYS) {
    pc::Keyboard kb;
    kb.flags() = pc::KBFLAG_NUM_LOCK;
    if (k.ctrl) kb.key_down(pc::Scan::left_ctrl, 0, 0);
    if (k.alt) kb.key_down(pc::Scan::left_alt, 0, 0);
    kb.key_down(k.scan, k.scan == pc::Scan::enter ? '\r' : 0, 0);
    const uint16_t code = kb.key_waiting() ? kb.take_key() : 0;
    EXPECT_EQ(game_keys.count(code), 0u) << k.name << " reads as " << std::hex << code;
    // A letter key with Ctrl or Alt is a hot key of the game's: the port keeps none.
    EXPECT_FALSE(pc::scan_code(k.scan) >= 0x10 && pc::scan_code(k.scan) <= 0x32 && k.scan != pc::Scan::enter) << k.name;
  }
  EXPECT_EQ(pc::window_key_action(pc::Scan::f5, false, false), pc::WindowKeyAction::none)
      << "F5 alone stays the game's";
  EXPECT_EQ(pc::window_key_action(pc::Scan::f8, true, false), pc::WindowKeyAction::mute);
}
