#include <gtest/gtest.h>

#include "machine/ports.h"
#include "machine/runtime.h"
#include "tests/support/test_machine.h"

namespace {

// As the game programs a tone: the gate, then the mode, only when the speaker was off.
void tone(uint16_t divisor) {
  if ((pc::port_in(0x61) & 3) == 0) {
    pc::port_out(0x61, static_cast<uint8_t>(pc::port_in(0x61) | 3));
    pc::port_out(0x43, 0xB6);
  }
  pc::port_out(0x42, static_cast<uint8_t>(divisor & 0xFF));
  pc::port_out(0x42, static_cast<uint8_t>(divisor >> 8));
}

TEST(SpeakerTimer, PortWritesBecomeTimedChanges) {
  test::TestMachine t;
  tone(2711);  // 440 Hz
  pc::delay_ms(10);
  pc::port_out(0x61, static_cast<uint8_t>(pc::port_in(0x61) & ~3));
  // The control word stops the counter until the count arrives, then it sounds.
  const auto& events = t.host.speaker_events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].sounding);
  EXPECT_EQ(events[0].divisor, 2711);
  EXPECT_FALSE(events[1].sounding);
  EXPECT_GE(events[1].time - events[0].time, pc::pit_from_ms(10));
}

TEST(SpeakerTimer, AControlWordSilencesAnOldCountAtOnce) {
  test::TestMachine t;
  tone(2711);
  pc::port_out(0x43, 0xB6);
  pc::port_out(0x42, 0x10);
  pc::port_out(0x42, 0x00);
  const auto& events = t.host.speaker_events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_FALSE(events[1].sounding);
  EXPECT_TRUE(events[2].sounding);
  EXPECT_EQ(events[2].divisor, 16);
}

TEST(SpeakerTimer, BackToBackChangesAreHeldAndTheProgramWaitsForThem) {
  test::TestMachine t;
  const pc::PitTime start = t.machine.now();
  for (uint16_t d = 4000; d < 4075; ++d) tone(d);  // a sweep of 75 changes with no wait
  const auto& events = t.host.speaker_events();
  ASSERT_EQ(events.size(), 75u);
  for (size_t i = 1; i < events.size(); ++i)
    EXPECT_EQ(events[i].time - events[i - 1].time, pc::Machine::SPEAKER_CHANGE_HOLD);
  // The sweep took its time: the program's clock has moved past it.
  EXPECT_GE(t.machine.now(), start + 75 * pc::Machine::SPEAKER_CHANGE_HOLD);
}

TEST(SpeakerTimer, RewritingTheSameCountIsNoChangeButTakesItsTime) {
  test::TestMachine t;
  tone(1000);
  tone(1000);
  tone(1001);
  const auto& events = t.host.speaker_events();
  ASSERT_EQ(events.size(), 2u);
  // The repeated count kept the first tone sounding for two holds.
  EXPECT_EQ(events[1].time - events[0].time, 2 * pc::Machine::SPEAKER_CHANGE_HOLD);
}

}  // namespace
