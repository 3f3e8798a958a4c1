// The PC speaker as a sound: timer channel 2 in mode 3 (square wave) through the speaker, rendered
// band-limited from a stream of speaker changes. Pure and single-threaded; the same synthesiser
// serves the audio device and the WAV files of the headless runner, so both sound alike.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/host.h"

namespace pc {

struct SynthOptions {
  bool speaker_filter = true;  // small-speaker character: high-pass 120 Hz, low-pass 4.5 kHz
  int volume_percent = 100;    // 0..100
  bool muted = false;          // silent from the start (set_muted changes it while playing)
};

struct AudioOptions;
// The synthesiser's options for the hosts' audio options. Mute is decided here and in the
// synthesiser alone, for the window, the page and the WAV file alike: muted sound is silence.
SynthOptions synth_options_for(const AudioOptions& audio);

// Where the synthesiser takes the speaker's changes from. Times are on the stream's own clock
// (time 0 is frame 0) and should not go backwards; a change that comes too late for the frames
// already rendered is taken at the earliest moment still open.
class SpeakerEventFeed {
 public:
  virtual ~SpeakerEventFeed() = default;
  // Takes the next change; false when none is available now.
  virtual bool next(SpeakerEvent& event) = 0;
};

class SpeakerSynth {
 public:
  // The square wave's peak, as a fraction of full scale, at volume 100.
  static constexpr double AMPLITUDE = 0.25;
  // Frames from a change to the middle of its band-limited edge.
  static constexpr int DELAY_FRAMES = 16;

  SpeakerSynth(int sample_rate, SynthOptions options = {});

  // Queues a change for render() without a feed. Not for the audio thread: the queue grows.
  void push(const SpeakerEvent& event);
  void render(int16_t* out, size_t frames);
  void render(float* out, size_t frames);  // full scale is 1.0
  void render(int16_t* out, size_t frames, SpeakerEventFeed& feed);
  void render(float* out, size_t frames, SpeakerEventFeed& feed);

  // Mute or sound again while playing: the output fades to silence or back over
  // MUTE_FADE_SECONDS, so that the change does not click.
  void set_muted(bool muted) { mute_target_ = muted ? 0.0 : 1.0; }
  static constexpr double MUTE_FADE_SECONDS = 0.005;

  int sample_rate() const { return static_cast<int>(rate_); }
  uint64_t frames_rendered() const { return frame_; }
  // Silent, nothing ringing, the filters settled and no change waiting: every frame from here
  // on is exactly zero until the next change.
  bool at_rest() const { return quiet_ && !sounding_ && !have_event_; }
  // Changes that came too late for their time and were moved to the earliest open moment.
  uint64_t late_events() const { return late_events_; }

 private:
  class QueueFeed : public SpeakerEventFeed {
   public:
    std::vector<SpeakerEvent> events;
    size_t read = 0;
    bool next(SpeakerEvent& event) override;
  };
  struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double s1 = 0, s2 = 0;
    double run(double x) {
      const double y = b0 * x + s1;
      s1 = b1 * x - a1 * y + s2;
      s2 = b2 * x - a2 * y;
      return y;
    }
  };
  static constexpr size_t RING = 64;  // frames of edge ringing kept ahead, a power of two

  static Biquad design_filter(bool high_pass, double hz, double sample_rate);
  template <typename Sample>
  void render_frames(Sample* out, size_t frames, SpeakerEventFeed& feed);
  void process_due(SpeakerEventFeed& feed);
  double next_sample();
  void fetch_event(SpeakerEventFeed& feed);
  void apply_event(const SpeakerEvent& event, PitTime time);
  void toggle();
  void schedule_toggle(PitTime from);
  void set_level(PitTime time, double level);
  void settle_to_quiet();
  void step_mute_gain();

  uint32_t rate_;
  SynthOptions options_;
  double gain_;
  double mute_gain_;    // 0 muted .. 1 sounding, on its way to mute_target_
  double mute_target_;  // by frame, MUTE_FADE_SECONDS from one end to the other
  double mute_step_;
  const float* table_;

  uint64_t frame_ = 0;  // next frame to render

  // The timer and the speaker, as of the last change or edge processed.
  bool sounding_ = false;
  bool toggling_ = false;  // false for counts too small to make a square wave
  bool out_high_ = false;
  uint32_t count_ = 65536;
  bool has_pending_ = false;
  uint32_t pending_count_ = 0;
  PitTime cycle_start_ = 0;
  PitTime next_toggle_ = 0;
  uint64_t next_toggle_frame_ = 0;
  PitTime clock_ = 0;        // time of the last change or edge processed
  double edge_level_ = 0.0;  // the plain square's level after the last edge processed

  bool have_event_ = false;
  SpeakerEvent event_{};
  uint64_t event_frame_ = 0;
  uint64_t late_events_ = 0;

  // What the processed edges add to the coming frames: the plain step and the ringing around it.
  std::array<double, RING> step_{};
  std::array<double, RING> ringing_{};
  double level_ = 0.0;
  uint64_t busy_until_ = 0;  // first frame that no processed edge touches
  bool quiet_ = true;        // silent, nothing ringing, filters at rest: output is exactly zero

  // Filters: the DC blocker always, the speaker's character when chosen.
  double dc_keep_sounding_;
  double dc_keep_silent_;
  double dc_in_ = 0.0;
  double dc_out_ = 0.0;
  Biquad high_pass_;
  Biquad low_pass_;

  QueueFeed queue_;
};

}  // namespace pc
