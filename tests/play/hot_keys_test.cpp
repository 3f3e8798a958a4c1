/*
 * Checks what handle_hot_keys does with keys waiting in the BIOS buffer. Each test puts the global
 * state in place, injects key events into the test machine's host, calls the handler once, then
 * looks at the globals and at what is left in the buffer.
 */
#include <gtest/gtest.h>

#include "common/program_exit.h"
#include "common/program_state.h"
#include "engine/engine_state.h"
#include "machine/bios.h"
#include "play/hot_keys.h"
#include "shell/shell_state.h"
#include "sound/sound_state.h"
#include "tests/support/test_machine.h"

namespace {

class HotKeys : public ::testing::Test {
 protected:
  // The table test calls it again for every case, so it starts from the program's start-up state.
  void SetUp() override {
    reset_program_state();
    t.graphics_mode();
    pc::bios_keyboard_flags() = 0x20;
  }
  void press(const char* name) {
    for (const auto& e : pc::key_press_events(name)) t.host.inject(e);
  }
  test::TestMachine t;
};

TEST_F(HotKeys, TableOfActions) {
  struct Case {
    const char* key;
    // Lambdas without captures convert to these plain pointers, so a case can reach only global
    // state, not the fixture.
    void (*before)();
    bool (*after)();
  };
  const Case cases[] = {
      {"s", [] {}, [] { return sound.sound_on == 0; }},
      {"S", [] { sound.sound_on = 0; }, [] { return sound.sound_on == 1; }},
      {"F1", [] { engine.single_credits = 1; }, [] { return engine.single_requested == 1; }},
      {"F1", [] {}, [] { return engine.single_requested == 0; }},
      {"F2", [] { engine.domino_credits = 2; }, [] { return engine.domino_requested == 1; }},
      {"KP+", [] { engine.level = 4; }, [] { return engine.level == 5; }},
      {"KP+", [] { engine.level = 9; }, [] { return engine.level == 9; }},
      {"+", [] { engine.level = 4; }, [] { return engine.level == 4; }},  // the main keyboard's + is no hot key
      {"Alt+A", [] {}, [] { return program.abort_requested == 1; }},
      {"a", [] {}, [] { return program.abort_requested == 0; }},
  };
  for (const Case& c : cases) {
    SetUp();
    c.before();
    press(c.key);
    handle_hot_keys();
    EXPECT_TRUE(c.after()) << c.key;
    // Keys without an action, such as a, must be consumed too; one left over would also reach the
    // next case, as t lives through the whole loop.
    EXPECT_FALSE(pc::bios_key_waiting()) << c.key;
  }
}

TEST_F(HotKeys, AltALeavesLaterKeysInTheBuffer) {
  press("Alt+A");
  press("Alt+A");
  handle_hot_keys();
  EXPECT_EQ(program.abort_requested, 1);
  ASSERT_TRUE(pc::bios_key_waiting());
  // The second Alt+A is still there: scan code 1Eh in the high byte, and 0 for the character, as
  // Alt combinations have none.
  EXPECT_EQ(pc::bios_read_key(), 0x1E00);
}

TEST_F(HotKeys, NothingHappensInADemonstration) {
  program.demo_mode = 1;
  press("s");
  handle_hot_keys();
  EXPECT_EQ(sound.sound_on, 1);
  EXPECT_TRUE(pc::bios_key_waiting());
}

TEST_F(HotKeys, AltQEndsTheProgramTheOrderlyWay) {
  pc::bios_keyboard_flags() = 0x20;
  // Differs from the current 0x20, so finding 0x40 afterwards proves that the saved flags were put
  // back.
  shell.saved_keyboard_flags = 0x40;
  press("Alt+Q");
  press("x");
  EXPECT_THROW(handle_hot_keys(), ProgramExit);
  EXPECT_EQ(pc::bios_keyboard_flags(), 0x40);
  EXPECT_FALSE(pc::bios_key_waiting());
  EXPECT_EQ(t.machine.adapter().mode(), pc::VIDEO_MODE_TEXT);
}

}  // namespace
