#include "hosts/audio/audio_clock.h"

#include "hosts/audio/sample_clock.h"

namespace pc {
namespace {

constexpr int64_t ms(int64_t n) { return n * PIT_HZ / 1000; }

// Within this the offset is left alone: callback jitter, not drift.
constexpr int64_t DEADBAND = ms(1);
// Beyond this the clocks have come apart and the offset jumps.
constexpr int64_t JUMP = ms(40);
// Drift is taken up by this fraction of the error per callback (about a third of a second).
constexpr int64_t SLEW_DIVISOR = 32;
// A change stamped this far before the block being rendered, or this far after the latency,
// shows that the machine's stamps and its clock have parted: follow the stamps.
constexpr int64_t LATE_LIMIT = ms(20);
constexpr int64_t EARLY_LIMIT = ms(1000);

}  // namespace

AudioClock::AudioClock(uint32_t sample_rate, uint32_t buffer_frames)
    : rate_(sample_rate), latency_(time_of_frame(buffer_frames + sample_rate * MARGIN_MS / 1000, sample_rate)) {}

void AudioClock::jump(int64_t target_offset) {
  offset_ = target_offset;
  ++resyncs_;
}

void AudioClock::on_callback(PitTime machine_now, uint64_t first_frame) {
  block_start_ = time_of_frame(first_frame, rate_);
  const int64_t now = static_cast<int64_t>(machine_now) - machine_lag_;
  const int64_t target = static_cast<int64_t>(block_start_ + latency_) - now;
  const int64_t error = target - offset_;
  if (!synced_ || error > JUMP || error < -JUMP) {
    synced_ = true;
    jump(target);
  } else if (error > DEADBAND || error < -DEADBAND) {
    offset_ += error / SLEW_DIVISOR;
  }
}

PitTime AudioClock::to_stream(PitTime machine_time) {
  const int64_t due = static_cast<int64_t>(block_start_ + latency_);
  int64_t at = static_cast<int64_t>(machine_time) + offset_;
  if (at < static_cast<int64_t>(block_start_) - LATE_LIMIT || at > due + EARLY_LIMIT) {
    machine_lag_ += due - at;
    jump(offset_ + (due - at));
    at = due;
  }
  return at < 0 ? 0 : static_cast<PitTime>(at);
}

}  // namespace pc
