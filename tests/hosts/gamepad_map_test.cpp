/*
 * Checks which PC key a gamepad button stands for and when the stick counts as an arrow. Buttons
 * go through a real `pc::Keyboard`, so the test compares the code the game would read, not the
 * table entry. The stick test feeds each result back in, because the answer depends on what was
 * held before.
 */
#include "hosts/gamepad_map.h"

#include <gtest/gtest.h>

#include <set>

#include "machine/keyboard.h"

namespace {

using pc::PadButton;

// The key code the game reads for a button: the pad's key pressed and let go on the PC keyboard
// (NumLock on, as the game forces it).
uint16_t code_of(PadButton b) {
  pc::Keyboard kb;
  kb.flags() = pc::KBFLAG_NUM_LOCK;
  const pc::PadKey& k = pc::pad_key(b);
  kb.key_down(k.scan, k.layout_char, 0, 0);
  kb.key_up(k.scan);
  // A code has the scan code in its high byte and the character in its low byte: Enter is 0x1C0D.
  // 0 means that no key arrived.
  return kb.key_waiting() ? kb.take_key() : 0;
}

}  // namespace

TEST(GamepadMap, EveryButtonGivesTheKeyOfItsGameControl) {
  const struct {
    PadButton button;
    uint16_t code;
    // clang-format off
  } cases[] = {
      {PadButton::dpad_up, 0x4800},   {PadButton::dpad_down, 0x5000},     {PadButton::dpad_left, 0x4B00},
      {PadButton::dpad_right, 0x4D00}, {PadButton::a, 0x5000},            {PadButton::b, 0x3920},
      {PadButton::x, 0x4800},         {PadButton::y, 0x0332},             {PadButton::start, 0x1C0D},
      {PadButton::back, 0x011B},      {PadButton::left_shoulder, 0x3B00}, {PadButton::right_shoulder, 0x3C00},
  };
  // clang-format on
  std::set<PadButton> seen;
  for (const auto& c : cases) {
    EXPECT_EQ(code_of(c.button), c.code) << pc::pad_key(c.button).meaning;
    seen.insert(c.button);
  }
  // A button added to the table without a case here makes the sizes differ.
  EXPECT_EQ(seen.size(), pc::PAD_KEYS.size()) << "every button of the table is checked";
}

TEST(GamepadMap, TheStickTakesADirectionPastHalfAndLetsGoBelowAQuarter) {
  using pc::StickArrows;
  StickArrows held;
  // Full travel is about 32768, so a direction starts past 16384 and ends below 8192. 12000 lies
  // between: it starts nothing here, but keeps a held direction further down.
  held = pc::stick_arrows(12000, 0, held);
  EXPECT_EQ(held, StickArrows{}) << "a stick resting off centre holds nothing";
  held = pc::stick_arrows(20000, -30000, held);
  EXPECT_EQ(held, (StickArrows{false, true, true, false}));
  held = pc::stick_arrows(12000, -10000, held);
  EXPECT_EQ(held, (StickArrows{false, true, true, false})) << "held past a quarter of the travel";
  held = pc::stick_arrows(7000, 0, held);
  EXPECT_EQ(held, StickArrows{});
  held = pc::stick_arrows(-32768, 32767, held);
  EXPECT_EQ(held, (StickArrows{true, false, false, true})) << "the full travel both ways";
}
