/*
 * Checks the queue that carries speaker changes between threads, first for its limits on one
 * thread, then with a producer and a consumer running at once. A full ring refuses a push and
 * counts it, so received and dropped events together must account for each one sent.
 */
#include "hosts/audio/speaker_event_ring.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using pc::SpeakerEvent;
using pc::SpeakerEventRing;

TEST(SpeakerEventRing, HoldsTheLongestEffectAndCountsWhatDoesNotFit) {
  SpeakerEventRing ring;
  // level_up_sound alone makes 6667 tone changes without a wait; two such runs must fit.
  ASSERT_GE(ring.capacity(), 2 * 6667u);
  for (uint64_t i = 0; i < ring.capacity(); ++i) ASSERT_TRUE(ring.push({i, 100, true}));
  EXPECT_FALSE(ring.push({99999, 100, true}));
  EXPECT_FALSE(ring.push({99999, 100, true}));
  EXPECT_EQ(ring.dropped(), 2u);

  SpeakerEvent e;
  ASSERT_TRUE(ring.pop(e));
  EXPECT_EQ(e.time, 0u);
  EXPECT_TRUE(ring.push({12345, 7, false}));  // room again
  for (uint64_t i = 1; i < ring.capacity(); ++i) {
    ASSERT_TRUE(ring.pop(e));
    ASSERT_EQ(e.time, i);
  }
  ASSERT_TRUE(ring.pop(e));
  EXPECT_EQ(e.time, 12345u);
  EXPECT_FALSE(e.sounding);
  EXPECT_FALSE(ring.pop(e));
}

TEST(SpeakerEventRing, PassesEventsInOrderBetweenThreads) {
  SpeakerEventRing ring(256);
  constexpr uint64_t count = 200000;
  std::thread producer([&] {
    for (uint64_t i = 0; i < count; ++i) ring.push({i, static_cast<uint16_t>(i), true});
  });
  uint64_t received = 0;
  uint64_t last = 0;
  bool ordered = true;
  SpeakerEvent e;
  auto drain = [&] {
    while (ring.pop(e)) {
      if (received > 0 && e.time <= last) ordered = false;
      // The divisor repeats the low 16 bits of the time, so an event mixed from two would show:
      // time 65537 must carry 1.
      if (e.divisor != static_cast<uint16_t>(e.time)) ordered = false;
      last = e.time;
      ++received;
    }
  };
  while (received + ring.dropped() < count) drain();
  producer.join();
  drain();
  EXPECT_TRUE(ordered);
  EXPECT_EQ(received + ring.dropped(), count);
}

}  // namespace
