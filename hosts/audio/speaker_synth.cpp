#include "hosts/audio/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "hosts/audio/sample_clock.h"
#include "hosts/audio/step_table.h"
#include "hosts/window_options.h"

namespace pc {
namespace {

// While sounding the DC blocker only takes out the offset of odd counts (their high half is one
// input clock longer), far below the lowest tone the timer makes above the 18 Hz floor.
constexpr double DC_CORNER_HZ = 10.0;
// Once silent the cone comes back to rest within about a millisecond, so what is left of that
// offset dies away instead of lingering for tens of milliseconds.
constexpr double SILENT_SETTLE_HZ = 200.0;
constexpr double SPEAKER_HIGH_PASS_HZ = 120.0;
constexpr double SPEAKER_LOW_PASS_HZ = 4500.0;
constexpr double BUTTERWORTH_Q = 0.7071067811865476;
// Below this every filter state counts as at rest (an int16 step is 3e-5).
constexpr double REST_THRESHOLD = 1e-10;

constexpr int MIN_RATE = 8000;
constexpr int MAX_RATE = 384000;

template <typename Sample>
Sample to_sample(double v);

template <>
int16_t to_sample<int16_t>(double v) {
  const double scaled = std::floor(v * 32767.0 + 0.5);
  return static_cast<int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

template <>
float to_sample<float>(double v) {
  return static_cast<float>(std::clamp(v, -1.0, 1.0));
}

}  // namespace

bool SpeakerSynth::QueueFeed::next(SpeakerEvent& event) {
  if (read == events.size()) return false;
  event = events[read++];
  if (read == events.size()) {
    events.clear();
    read = 0;
  } else if (read >= 4096 && read * 2 >= events.size()) {
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(read));
    read = 0;
  }
  return true;
}

SpeakerSynth::Biquad SpeakerSynth::design_filter(bool high_pass, double hz, double sample_rate) {
  const double w0 = 2 * std::numbers::pi * hz / sample_rate;
  const double cosw = std::cos(w0);
  const double alpha = std::sin(w0) / (2 * BUTTERWORTH_Q);
  const double a0 = 1 + alpha;
  Biquad f;
  const double edge = high_pass ? (1 + cosw) / 2 : (1 - cosw) / 2;
  f.b0 = edge / a0;
  f.b1 = (high_pass ? -2 * edge : 2 * edge) / a0;
  f.b2 = edge / a0;
  f.a1 = -2 * cosw / a0;
  f.a2 = (1 - alpha) / a0;
  return f;
}

SpeakerSynth::SpeakerSynth(int sample_rate, SynthOptions options)
    : rate_(static_cast<uint32_t>(std::clamp(sample_rate, MIN_RATE, MAX_RATE))),
      options_(options),
      table_(step_residual_table()) {
  // Square law: equal steps of the setting sound about equally large.
  const double v = std::clamp(options.volume_percent, 0, 100) / 100.0;
  gain_ = v * v;
  mute_gain_ = mute_target_ = options.muted ? 0.0 : 1.0;
  mute_step_ = 1.0 / (MUTE_FADE_SECONDS * static_cast<double>(rate_));
  const double rate = static_cast<double>(rate_);
  dc_keep_sounding_ = std::exp(-2 * std::numbers::pi * DC_CORNER_HZ / rate);
  dc_keep_silent_ = std::exp(-2 * std::numbers::pi * SILENT_SETTLE_HZ / rate);
  high_pass_ = design_filter(true, SPEAKER_HIGH_PASS_HZ, rate);
  low_pass_ = design_filter(false, SPEAKER_LOW_PASS_HZ, rate);
}

void SpeakerSynth::push(const SpeakerEvent& event) { queue_.events.push_back(event); }

void SpeakerSynth::step_mute_gain() {
  mute_gain_ = mute_target_ > mute_gain_ ? std::min(mute_target_, mute_gain_ + mute_step_)
                                         : std::max(mute_target_, mute_gain_ - mute_step_);
}

SynthOptions synth_options_for(const AudioOptions& audio) {
  SynthOptions options;
  options.speaker_filter = audio.speaker_filter;
  options.volume_percent = audio.volume_percent;
  options.muted = audio.muted;
  return options;
}

void SpeakerSynth::render(int16_t* out, size_t frames) { render_frames(out, frames, queue_); }
void SpeakerSynth::render(float* out, size_t frames) { render_frames(out, frames, queue_); }
void SpeakerSynth::render(int16_t* out, size_t frames, SpeakerEventFeed& feed) { render_frames(out, frames, feed); }
void SpeakerSynth::render(float* out, size_t frames, SpeakerEventFeed& feed) { render_frames(out, frames, feed); }

// Every decision below depends on the frame number and the changes only, never on where a
// render call starts or ends, so the output is the same for any split into calls.
template <typename Sample>
void SpeakerSynth::render_frames(Sample* out, size_t frames, SpeakerEventFeed& feed) {
  size_t done = 0;
  while (done < frames) {
    if (quiet_ && !sounding_) {
      // Nothing sounds or rings and the filters are at rest: zeros up to the frame before the
      // next change is due.
      fetch_event(feed);
      uint64_t run = frames - done;
      if (have_event_) run = event_frame_ >= frame_ ? std::min(run, event_frame_ + 1 - frame_) : 0;
      if (run > 0) {
        std::fill(out + done, out + done + run, Sample{0});
        done += run;
        frame_ += run;
        for (uint64_t i = 0; i < run && mute_gain_ != mute_target_; ++i) step_mute_gain();
        continue;
      }
    }
    process_due(feed);
    if (mute_gain_ != mute_target_) step_mute_gain();
    out[done++] = to_sample<Sample>(next_sample() * gain_ * mute_gain_);
  }
}

// Takes every change and edge that lies before the frame about to be rendered, in time order.
// A change and an edge at the same instant: the change first, so a count written exactly at the
// end of a half cycle is the one loaded there.
void SpeakerSynth::process_due(SpeakerEventFeed& feed) {
  for (;;) {
    fetch_event(feed);
    const bool event_due = have_event_ && event_frame_ < frame_;
    const bool toggle_due = sounding_ && toggling_ && next_toggle_frame_ < frame_;
    if (event_due && (!toggle_due || event_.time <= next_toggle_)) {
      have_event_ = false;
      apply_event(event_, event_.time);
    } else if (toggle_due) {
      toggle();
    } else {
      return;
    }
  }
}

void SpeakerSynth::fetch_event(SpeakerEventFeed& feed) {
  if (have_event_) return;
  SpeakerEvent event;
  if (!feed.next(event)) return;
  // An edge may start in the last frame rendered at the earliest (its ringing begins one frame
  // later), and never before what was already processed.
  PitTime earliest = clock_;
  if (frame_ > 0) earliest = std::max(earliest, time_of_frame(frame_ - 1, rate_));
  if (event.time < earliest) {
    event.time = earliest;
    ++late_events_;
  }
  event_ = event;
  event_frame_ = frame_position(event.time, rate_).frame;
  have_event_ = true;
}

void SpeakerSynth::apply_event(const SpeakerEvent& event, PitTime time) {
  clock_ = time;
  const uint32_t count = event.divisor == 0 ? 65536u : event.divisor;
  if (!event.sounding) {
    // Gate or data off: the speaker is let go at once and its cone returns to rest.
    if (!sounding_) return;
    sounding_ = false;
    has_pending_ = false;
    set_level(time, 0.0);
    return;
  }
  if (!sounding_) {
    // Gate and data on: a fresh cycle, output high for the first half.
    sounding_ = true;
    out_high_ = true;
    count_ = count;
    has_pending_ = false;
    cycle_start_ = time;
    set_level(time, AMPLITUDE);
    schedule_toggle(time);
    return;
  }
  if (time == cycle_start_ || !toggling_) {
    // A count written at the very start of the cycle, or while the timer stands, is counted now.
    count_ = count;
    has_pending_ = false;
    if (!toggling_) cycle_start_ = time;
    schedule_toggle(cycle_start_);
    return;
  }
  // Mode 3 reloads at the end of the current half cycle; a later write before then replaces this.
  pending_count_ = count;
  has_pending_ = true;
}

void SpeakerSynth::toggle() {
  const PitTime time = next_toggle_;
  clock_ = time;
  if (has_pending_) {
    count_ = pending_count_;
    has_pending_ = false;
  }
  if (count_ <= 1) {
    // A count of 1 makes no square wave: the output stays high.
    out_high_ = true;
    set_level(time, AMPLITUDE);
    toggling_ = false;
    return;
  }
  out_high_ = !out_high_;
  set_level(time, out_high_ ? AMPLITUDE : -AMPLITUDE);
  schedule_toggle(time);
}

void SpeakerSynth::schedule_toggle(PitTime from) {
  if (count_ <= 1) {
    toggling_ = false;
    return;
  }
  toggling_ = true;
  // An odd count is high for (N + 1) / 2 input clocks and low for (N - 1) / 2.
  next_toggle_ = from + (out_high_ ? (count_ + 1) / 2 : count_ / 2);
  next_toggle_frame_ = frame_position(next_toggle_, rate_).frame;
}

// A band-limited edge from the current level to `level` at exactly `time`.
void SpeakerSynth::set_level(PitTime time, double level) {
  const double height = level - edge_level_;
  if (height == 0.0) return;
  edge_level_ = level;
  const FramePosition at = frame_position(time, rate_);
  const double phase = static_cast<double>(at.fraction) * STEP_PHASES / PIT_HZ;
  const int row = std::min(static_cast<int>(phase), STEP_PHASES - 1);
  const double blend = phase - row;
  const float* r0 = table_ + static_cast<size_t>(row) * STEP_TAPS;
  const float* r1 = r0 + STEP_TAPS;
  for (int j = 0; j < STEP_TAPS; ++j) {
    const double ring = r0[j] + blend * (r1[j] - r0[j]);
    ringing_[(at.frame + 1 + static_cast<uint64_t>(j)) & (RING - 1)] += height * ring;
  }
  step_[(at.frame + 1 + STEP_CENTRE) & (RING - 1)] += height;
  busy_until_ = std::max(busy_until_, at.frame + 1 + STEP_TAPS);
  quiet_ = false;
}

double SpeakerSynth::next_sample() {
  const size_t slot = frame_ & (RING - 1);
  level_ += step_[slot];
  step_[slot] = 0.0;
  const double x = level_ + ringing_[slot];
  ringing_[slot] = 0.0;
  const double keep = sounding_ || level_ != 0.0 ? dc_keep_sounding_ : dc_keep_silent_;
  dc_out_ = x - dc_in_ + keep * dc_out_;
  dc_in_ = x;
  double y = dc_out_;
  if (options_.speaker_filter) y = low_pass_.run(high_pass_.run(y));
  ++frame_;
  if (!sounding_ && frame_ >= busy_until_) settle_to_quiet();
  return y;
}

void SpeakerSynth::settle_to_quiet() {
  const double states[] = {dc_in_, dc_out_, high_pass_.s1, high_pass_.s2, low_pass_.s1, low_pass_.s2};
  for (double s : states) {
    if (std::fabs(s) >= REST_THRESHOLD) return;
  }
  dc_in_ = dc_out_ = 0.0;
  high_pass_.s1 = high_pass_.s2 = low_pass_.s1 = low_pass_.s2 = 0.0;
  quiet_ = true;
}

}  // namespace pc
