#include "hosts/host_web_audio.h"

#include <emscripten.h>

#include <algorithm>

namespace pc {

namespace {

// A block is never longer than this: a stall of the page is not made up for.
constexpr uint64_t MAX_BLOCK_FRAMES = 4096;
// The block size the clock assumes; the page renders about this often while a sound plays.
constexpr uint32_t NOMINAL_BLOCK_FRAMES = 512;

// clang-format off
EM_JS(void, web_audio_post, (const float* samples, int frames), {
  if (Module.zelmotAudioBlock) Module.zelmotAudioBlock(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames));
});
// clang-format on

}  // namespace

void WebAudio::started(int sample_rate, PitTime machine_now) {
  SynthOptions synth_options;
  synth_options.speaker_filter = options_.speaker_filter;
  synth_options.volume_percent = options_.muted ? 0 : options_.volume_percent;
  synth_ = std::make_unique<SpeakerSynth>(sample_rate, synth_options);
  clock_ = std::make_unique<AudioClock>(static_cast<uint32_t>(sample_rate), NOMINAL_BLOCK_FRAMES);
  rate_ = static_cast<uint64_t>(sample_rate);
  started_at_ = machine_now;
  pending_.clear();  // what sounded before the page could play it is not played late
}

void WebAudio::push(const SpeakerEvent& event) {
  if (!synth_) return;
  pending_.push_back(event);
  sounding_ = true;
}

bool WebAudio::pump(PitTime machine_now) {
  if (!synth_) return false;
  const uint64_t due = (machine_now - started_at_) * rate_ / PIT_HZ;
  if (due <= synth_->frames_rendered()) return sounding_;
  clock_->on_callback(machine_now, synth_->frames_rendered());
  for (SpeakerEvent e : pending_) {
    e.time = clock_->to_stream(e.time);
    synth_->push(e);
  }
  if (!pending_.empty() && !pending_.back().sounding) quiet_since_ = machine_now;
  pending_.clear();
  bool silent = true;
  // After a stall of the page the blocks come long; each is posted as it is rendered.
  while (synth_->frames_rendered() < due) {
    const auto frames = static_cast<size_t>(std::min<uint64_t>(due - synth_->frames_rendered(), MAX_BLOCK_FRAMES));
    block_.resize(frames);
    synth_->render(block_.data(), frames);
    const bool block_silent = std::all_of(block_.begin(), block_.end(), [](float s) { return s == 0.0f; });
    if (!block_silent) web_audio_post(block_.data(), static_cast<int>(frames));
    silent = silent && block_silent;
  }
  // Quiet for a while after the last change: the page may sleep long again.
  if (sounding_ && silent && machine_now - quiet_since_ > PIT_HZ / 4) sounding_ = false;
  return sounding_;
}

}  // namespace pc
