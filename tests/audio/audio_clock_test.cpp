#include "hosts/audio/audio_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "hosts/audio/sample_clock.h"

namespace {

using pc::AudioClock;
using pc::pit_from_ms;
using pc::PitTime;

constexpr uint32_t RATE = 48000;
constexpr uint32_t BLOCK = 512;
const PitTime BLOCK_TIME = pc::time_of_frame(BLOCK, RATE);

TEST(AudioClock, AChangeSoundsOneBlockAndAMarginAfterItIsMade) {
  AudioClock clock(RATE, BLOCK);
  EXPECT_EQ(clock.latency(), pc::time_of_frame(BLOCK + 96, RATE));  // 12.7 ms
  const PitTime machine = pit_from_ms(5000);
  clock.on_callback(machine, 0);
  EXPECT_EQ(clock.to_stream(machine), clock.latency());
  // Changes keep their spacing exactly.
  EXPECT_EQ(clock.to_stream(machine + 1234) - clock.to_stream(machine), 1234u);
}

// The device's crystal runs a little slow and its callbacks jitter: the offset follows in small
// steps, never jumps, and keeps changes close to one latency after they were made.
TEST(AudioClock, FollowsDriftAndJitterSmoothly) {
  AudioClock clock(RATE, BLOCK);
  uint64_t frame = 0;
  PitTime machine = pit_from_ms(100);
  int64_t previous = -1;
  int64_t worst_step = 0;
  int64_t worst_error = 0;
  std::srand(7);
  for (int i = 0; i < 6000; ++i) {  // about a minute
    const int64_t jitter = std::rand() % pit_from_ms(3);
    clock.on_callback(machine + static_cast<PitTime>(jitter), frame);
    const int64_t offset = static_cast<int64_t>(clock.to_stream(machine)) - static_cast<int64_t>(machine);
    if (previous >= 0) worst_step = std::max(worst_step, std::abs(offset - previous));
    if (i > 600) {
      const int64_t error = static_cast<int64_t>(clock.to_stream(machine)) -
                            static_cast<int64_t>(pc::time_of_frame(frame, RATE) + clock.latency());
      worst_error = std::max(worst_error, std::abs(error));
    }
    previous = offset;
    frame += BLOCK;
    machine += BLOCK_TIME + BLOCK_TIME / 1000;  // the device is 0.1 % slow
  }
  EXPECT_EQ(clock.resyncs(), 1u);  // the first callback only
  EXPECT_LT(worst_step, static_cast<int64_t>(pit_from_ms(1)) / 10);
  EXPECT_LT(worst_error, static_cast<int64_t>(pit_from_ms(4)));
}

TEST(AudioClock, ResynchronisesAfterAStall) {
  AudioClock clock(RATE, BLOCK);
  PitTime machine = pit_from_ms(100);
  clock.on_callback(machine, 0);
  clock.on_callback(machine + BLOCK_TIME, BLOCK);
  // The callback stays away for a second (the device was suspended); the stream goes on where it
  // stopped, the machine's clock did not.
  machine += BLOCK_TIME + pit_from_ms(1000);
  clock.on_callback(machine, 2 * BLOCK);
  EXPECT_EQ(clock.resyncs(), 2u);
  EXPECT_EQ(clock.to_stream(machine), pc::time_of_frame(2 * BLOCK, RATE) + clock.latency());
}

TEST(AudioClock, FollowsTheStampsWhenTheyFallBehindTheClock) {
  AudioClock clock(RATE, BLOCK);
  PitTime machine = pit_from_ms(100);
  uint64_t frame = 0;
  clock.on_callback(machine, frame);
  // The machine's stamps are half a second behind its clock (it was held up).
  const PitTime stamp = machine - pit_from_ms(500);
  const PitTime first = clock.to_stream(stamp);
  EXPECT_EQ(first, clock.latency());
  EXPECT_EQ(clock.to_stream(stamp + 5000), first + 5000);
  // Later callbacks keep to the stamps instead of jumping back.
  const auto resyncs = clock.resyncs();
  for (int i = 0; i < 10; ++i) {
    machine += BLOCK_TIME;
    frame += BLOCK;
    clock.on_callback(machine, frame);
  }
  EXPECT_EQ(clock.resyncs(), resyncs);
  const PitTime frame_time = pc::time_of_frame(1, RATE);
  EXPECT_NEAR(static_cast<double>(clock.to_stream(stamp + 10 * BLOCK_TIME)),
              static_cast<double>(pc::time_of_frame(frame, RATE) + clock.latency()), frame_time);
}

}  // namespace
