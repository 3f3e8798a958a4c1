/*
 * Drives the speaker calls against a headless machine and checks what reaches the host: events
 * with a divisor and a sounding flag. Each test builds its TestMachine first, because that
 * installs the machine and resets the program state.
 */
#include <gtest/gtest.h>

#include "sound/speaker.h"
#include "tests/support/test_machine.h"

namespace {

TEST(Speaker, ToneSetsTheDivisorOfTheTimerInputClock) {
  test::TestMachine t;
  speaker_tone(19);
  speaker_tone(440);
  speaker_tone(65535);
  const auto& events = t.host.speaker_events();
  ASSERT_EQ(events.size(), 3u);
  // The quotient is cut, not rounded: 1193182 / 440 is about 2711.8 and gives 2711.
  EXPECT_EQ(events[0].divisor, 62799);
  EXPECT_EQ(events[1].divisor, 2711);
  EXPECT_EQ(events[2].divisor, 18);
  for (const auto& e : events) EXPECT_TRUE(e.sounding);
}

TEST(Speaker, EighteenHertzOrLessChangesNothing) {
  test::TestMachine t;
  speaker_tone(0);
  // 1193182 / 18 is 66287, too large for a 16-bit divisor; 19 is the lowest whole frequency that
  // fits.
  speaker_tone(18);
  EXPECT_TRUE(t.host.speaker_events().empty()) << "silence stays silence";
  speaker_tone(1000);
  speaker_tone(18);
  speaker_tone(1);
  ASSERT_EQ(t.host.speaker_events().size(), 1u) << "a tone keeps sounding";
  EXPECT_TRUE(t.machine.speaker().sounding());
  EXPECT_EQ(t.machine.speaker().divisor(), 1193);
}

TEST(Speaker, OffSilencesAndTheNextToneStartsCleanly) {
  test::TestMachine t;
  speaker_tone(1000);
  speaker_off();
  // Already silent, so this adds no event: four calls leave three.
  speaker_off();
  speaker_tone(2000);
  const auto& events = t.host.speaker_events();
  // No moment of the old tone when the gate opens again.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].divisor, 1193);
  EXPECT_FALSE(events[1].sounding);
  EXPECT_TRUE(events[2].sounding);
  EXPECT_EQ(events[2].divisor, 596);
  // Bits 0 and 1 are the timer gate and the speaker data enable.
  EXPECT_EQ(t.machine.speaker().port_in(0x61) & 3, 3);
}

TEST(Speaker, ARunWithoutAWavFileKeepsNoSpeakerChanges) {
  pc::HeadlessOptions options = test::quiet_options();
  options.keep_speaker_events = false;
  test::TestMachine t(options);
  for (int i = 0; i < 1000; ++i) speaker_tone(static_cast<uint16_t>(100 + i));
  speaker_off();
  EXPECT_EQ(t.machine.speaker_events(), 1001u) << "still counted for the state report";
  EXPECT_TRUE(t.host.speaker_events().empty());
}

}  // namespace
