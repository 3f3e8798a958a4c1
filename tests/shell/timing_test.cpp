/*
 * Drives the tick count, the tick handlers, the keyboard flags and key polling on a test machine
 * with virtual time. A test sets the state, moves the clock with t.host.advance or pc::delay_ms,
 * then reads the count. That read matters to the handler tests: ticks still owed are delivered by
 * it, so they call read_tick_count before they look at the result.
 */
#include <gtest/gtest.h>

#include "common/program_state.h"
#include "machine/bios.h"
#include "machine/ports.h"
#include "shell/shell_state.h"
#include "shell/timing.h"
#include "tests/support/test_machine.h"

namespace {

class Timing : public ::testing::Test {
 protected:
  void SetUp() override { t.graphics_mode(); }
  test::TestMachine t;
};

TEST_F(Timing, ElapsedTicksAreSixteenBitDifferencesAcrossTheWrap) {
  t.machine.set_bios_ticks(0x2FFFE);
  const uint16_t stamp = read_tick_count();
  EXPECT_EQ(stamp, 0xFFFE);
  t.host.advance(4 * pc::PIT_COUNTS_PER_TICK);
  // The stamp holds the low 16 bits of 0x2FFFE. Four ticks on they read 0x0002, and 0x0002 -
  // 0xFFFE gives 4 only after the cast back to 16 bits, as the subtraction itself is done in int.
  EXPECT_EQ(static_cast<uint16_t>(read_tick_count() - stamp), 4);
}

TEST_F(Timing, TheTickCountRestartsAtMidnight) {
  t.machine.set_bios_ticks(pc::BIOS_TICKS_PER_DAY - 1);
  // The first tick wraps the count to 0, the second makes it 1.
  t.host.advance(2 * pc::PIT_COUNTS_PER_TICK);
  EXPECT_EQ(pc::bios_tick_count(), 1u);
}

TEST_F(Timing, TicksComeAtEighteenPointTwoHertz) {
  const uint32_t start = pc::bios_tick_count();
  pc::delay_ms(10000);
  EXPECT_EQ(pc::bios_tick_count() - start, 182u);
}

TEST_F(Timing, TheBlinkHandlerAlternatesRegister13OnlyWhileEnabled) {
  pc::set_tick_vector(&blink_tick_handler);
  auto& reg13 = t.machine.adapter().palette()[13];
  pc::delay_ms(200);
  EXPECT_EQ(reg13, 0x3D);  // blinking off: the palette's own value stays
  program.blink_enabled = 1;
  std::vector<uint8_t> seen;
  for (int i = 0; i < 4; ++i) {
    t.host.advance(pc::PIT_COUNTS_PER_TICK);
    read_tick_count();
    seen.push_back(reg13);
  }
  EXPECT_EQ(seen, (std::vector<uint8_t>{0x38, 0x3F, 0x38, 0x3F}));
}

TEST_F(Timing, TicksWaitWhileInterruptsAreDisabled) {
  int calls = 0;
  // The handler captures nothing, so it reaches the local count through a static pointer.
  static int* counter = nullptr;
  counter = &calls;
  pc::set_tick_vector([] { ++*counter; });
  {
    pc::InterruptsOff cli;
    t.host.advance(3 * pc::PIT_COUNTS_PER_TICK);
    read_tick_count();
    EXPECT_EQ(calls, 0);
  }
  read_tick_count();
  // The three held ticks are neither lost nor merged into one.
  EXPECT_EQ(calls, 3);
}

TEST_F(Timing, KeyboardFlagsAreForcedAndRestored) {
  pc::bios_keyboard_flags() = 0x40;  // caps lock on, num lock off
  force_keyboard_flags(0x20);
  EXPECT_EQ(pc::bios_keyboard_flags(), 0x20);
  restore_keyboard_flags();
  EXPECT_EQ(pc::bios_keyboard_flags(), 0x40);
}

TEST_F(Timing, FlushEmptiesTheBuffer) {
  for (const auto& e : pc::key_press_events("x")) t.host.inject(e);
  for (const auto& e : pc::key_press_events("y")) t.host.inject(e);
  flush_keyboard();
  EXPECT_FALSE(pc::bios_key_waiting());
}

TEST_F(Timing, APollingLoopSleepsInsteadOfSpinning) {
  // A program asking "is a key waiting?" for ten seconds of virtual time.
  const uint16_t stamp = read_tick_count();
  uint64_t polls = 0;
  while (static_cast<uint16_t>(read_tick_count() - stamp) < 182) {
    pc::bios_key_waiting();
    ++polls;
  }
  // Without sleeping, 50 us per poll would take some 100,000 polls; asleep between ticks it
  // takes a handful per tick.
  EXPECT_LT(polls, 182u * 8);
  EXPECT_GE(t.machine.idle_sleeps(), 150u);
}

}  // namespace
