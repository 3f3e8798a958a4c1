// The browser's sound: the speaker synthesiser runs on the page's thread and hands blocks of
// samples to an AudioWorklet, which plays them. The worklet has no synthesiser of its own, so the
// page renders a block whenever the game yields (at least every few milliseconds while a sound
// plays) and posts it only when it is not silence. Pure: the posting is the host's.
#pragma once
#include <memory>
#include <vector>

#include "hosts/audio/speaker_synth.h"
#include "hosts/window_options.h"
#include "machine/host.h"

namespace pc {

class WebAudio {
 public:
  // Takes a block of samples that is not silence.
  using Sink = void (*)(const float* samples, int frames);

  void configure(const AudioOptions& options) { options_ = options; }
  // The page's AudioContext started (after the first key or click, as browsers require).
  void started(int sample_rate, PitTime machine_now);
  void push(const SpeakerEvent& event);
  // Renders the frames due by `machine_now` and hands each block to `sink` unless it is silent.
  // True while the speaker sounds or its last edge still rings, so that the host wakes often
  // enough.
  bool pump(PitTime machine_now, Sink sink);

 private:
  AudioOptions options_;
  std::unique_ptr<SpeakerSynth> synth_;
  std::vector<SpeakerEvent> pending_;  // waiting for the audio to start, or for the next block
  std::vector<float> block_;
  PitTime started_at_ = 0;
  uint64_t rate_ = 0;
  bool sounding_ = false;
  PitTime quiet_since_ = 0;
};

}  // namespace pc
