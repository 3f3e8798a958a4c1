// Exact conversions between the timer's input clocks and the frames of an audio stream. Every
// conversion is done from the absolute time in integers, so nothing drifts however long it runs.
#pragma once
#include <cstdint>

#include "machine/pc_time.h"

namespace pc {

// A point on the stream: the frame it falls in and how far into that frame, in 1/PIT_HZ units.
struct FramePosition {
  uint64_t frame = 0;
  uint32_t fraction = 0;
};

constexpr FramePosition frame_position(PitTime time, uint32_t sample_rate) {
  const uint64_t whole_seconds = time / PIT_HZ;
  const uint64_t scaled = (time % PIT_HZ) * sample_rate;
  return {whole_seconds * sample_rate + scaled / PIT_HZ, static_cast<uint32_t>(scaled % PIT_HZ)};
}

// The first timer instant that falls in frame `frame` or later.
constexpr PitTime time_of_frame(uint64_t frame, uint32_t sample_rate) {
  const uint64_t whole_seconds = frame / sample_rate;
  const uint64_t rest = frame % sample_rate;
  return whole_seconds * PIT_HZ + (rest * PIT_HZ + sample_rate - 1) / sample_rate;
}

// Frames that start before `time`: the length of a stream that ends at `time`.
constexpr uint64_t frames_before(PitTime time, uint32_t sample_rate) {
  const FramePosition p = frame_position(time, sample_rate);
  return p.frame + (p.fraction != 0 ? 1 : 0);
}

}  // namespace pc
