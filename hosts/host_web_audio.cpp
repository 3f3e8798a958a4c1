#include "hosts/host_web_audio.h"

#include <algorithm>

namespace pc {

namespace {

// A block is never longer than this; after a stall of the page the frames due come in several.
constexpr uint64_t MAX_BLOCK_FRAMES = 4096;

}  // namespace

void WebAudio::started(int sample_rate, PitTime machine_now) {
  synth_ = std::make_unique<SpeakerSynth>(sample_rate, synth_options_for(options_));
  rate_ = static_cast<uint64_t>(sample_rate);
  started_at_ = machine_now;
  pending_.clear();  // what sounded before the page could play it is not played late
}

void WebAudio::push(const SpeakerEvent& event) {
  if (!synth_) return;
  pending_.push_back(event);
  sounding_ = true;
}

bool WebAudio::pump(PitTime machine_now, Sink sink) {
  if (!synth_) return false;
  // The stream is the machine's clock from the start: the frames due are those up to now, and a
  // change sounds at its own time on it. Every change was made after the frames rendered before
  // (it is stamped no earlier than the clock read at the last pump), so none comes late, and the
  // changes of a sweep keep their spacing however unevenly the page yields. (A device's clock
  // would need matching to the machine's; here the page's clock is the machine's.)
  const uint64_t due = (machine_now - started_at_) * rate_ / PIT_HZ;
  if (due <= synth_->frames_rendered()) return sounding_;
  for (SpeakerEvent e : pending_) {
    e.time = e.time > started_at_ ? e.time - started_at_ : 0;
    synth_->push(e);
  }
  if (!pending_.empty() && !pending_.back().sounding) quiet_since_ = machine_now;
  pending_.clear();
  bool silent = true;
  while (synth_->frames_rendered() < due) {
    const auto frames = static_cast<size_t>(std::min<uint64_t>(due - synth_->frames_rendered(), MAX_BLOCK_FRAMES));
    block_.resize(frames);
    synth_->render(block_.data(), frames);
    const bool block_silent = std::all_of(block_.begin(), block_.end(), [](float s) { return s == 0.0f; });
    if (!block_silent) sink(block_.data(), static_cast<int>(frames));
    silent = silent && block_silent;
  }
  // Quiet for a while after the last change: the page may sleep long again.
  if (sounding_ && silent && machine_now - quiet_since_ > PIT_HZ / 4) sounding_ = false;
  return sounding_;
}

}  // namespace pc
