// Places the machine's speaker changes on the audio device's stream. The stream runs on the
// sound card's crystal and the callback comes in blocks; the machine runs on the host's monotonic
// clock. A change is placed one block plus a small margin after the moment it was made, which is
// the least that never arrives after its block has been rendered. The offset between the clocks
// follows slow drift smoothly and jumps only when the two have come far apart (the callback or
// the machine stalled), so the spacing of the changes within an effect is kept.
#pragma once
#include <cstdint>

#include "machine/pc_time.h"

namespace pc {

class AudioClock {
 public:
  // Margin for the jitter of the callback, on top of one block.
  static constexpr uint32_t MARGIN_MS = 2;

  AudioClock(uint32_t sample_rate, uint32_t buffer_frames);

  // At the start of each callback: the machine's time now and the first frame to be rendered.
  void on_callback(PitTime machine_now, uint64_t first_frame);
  // The stream time at which a change stamped `machine_time` is to sound.
  PitTime to_stream(PitTime machine_time);

  PitTime latency() const { return latency_; }
  uint64_t resyncs() const { return resyncs_; }

 private:
  void jump(int64_t target_offset);

  uint32_t rate_;
  PitTime latency_;
  PitTime block_start_ = 0;
  int64_t offset_ = 0;       // stream time minus machine time
  int64_t machine_lag_ = 0;  // how far the machine's stamps have been found behind its clock
  bool synced_ = false;
  uint64_t resyncs_ = 0;
};

}  // namespace pc
