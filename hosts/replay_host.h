// Watching a recording: the recorded session runs on the headless runner's virtual clock, exactly
// as `--headless --script` replays it (the same pieces, the same trace), while a window shows it
// at the recording's own pace, or 2, 4 or 8 times faster. The viewer's keys steer the replay and
// never reach the game: Space pauses and goes on, + and - change the speed, Esc (or closing the
// window) ends it. The window's own keys (full screen, screenshot, mute) stay the window's.
#pragma once
#include <string>
#include <vector>

#include "hosts/host_headless.h"
#include "machine/host.h"

namespace pc {

// What the viewer's keys do to a replay: pure, so that its rules are tested without a window.
enum class ReplayControl : uint8_t { none, pause, faster, slower, end };
ReplayControl replay_control_for(const HostEvent& event);

// The speeds a replay plays at, and the next one up or down (the ends stay where they are).
inline constexpr int REPLAY_SPEEDS[] = {1, 2, 4, 8};
int next_replay_speed(int speed, int step);
bool is_replay_speed(int speed);

// The virtual clock's place in real time: anchored at a moment of both, at a speed.
class ReplayPace {
 public:
  void anchor(PitTime real, PitTime virtual_time) {
    real_anchor_ = real;
    virtual_anchor_ = virtual_time;
  }
  // The real time at which the replay reaches `virtual_time`.
  PitTime real_time_of(PitTime virtual_time) const {
    if (virtual_time <= virtual_anchor_) return real_anchor_;
    return real_anchor_ + (virtual_time - virtual_anchor_) / static_cast<PitTime>(speed_);
  }
  // Where the replay is at real time `real` (it may not have got there yet).
  PitTime virtual_time_at(PitTime real) const {
    if (real <= real_anchor_) return virtual_anchor_;
    return virtual_anchor_ + (real - real_anchor_) * static_cast<PitTime>(speed_);
  }
  int speed() const { return speed_; }
  void set_speed(int speed, PitTime real, PitTime virtual_time) {
    anchor(real, virtual_time);
    speed_ = speed;
  }

 private:
  PitTime real_anchor_ = 0;
  PitTime virtual_anchor_ = 0;
  int speed_ = 1;
};

class ReplayHost final : public Host {
 public:
  // `script` runs the recording; `window` shows it and gives the viewer's keys. Both must outlive
  // the replay host.
  ReplayHost(HeadlessHost& script, Host& window, int speed);

  PitTime now() override { return script_.now(); }
  int64_t epoch_seconds_at_start() override { return script_.epoch_seconds_at_start(); }
  bool poll_event(HostEvent& event) override;
  void wait_until(PitTime deadline) override;
  void on_poll() override;
  void present(const uint32_t* pixels, std::span<const PictureRect> changed) override;
  bool shows_frames() const override { return true; }
  void speaker(const SpeakerEvent& event) override;
  bool mouse_installed() override { return script_.mouse_installed(); }
  void set_title(const char* title) override { window_.set_title(title); }
  void set_note(const char* note) override;

  // True once the viewer ended the replay (Esc or the window closed) before its end.
  bool ended_by_viewer() const { return ended_by_viewer_; }
  // After the program has ended: the window says that the replay is over and waits for a key
  // (or its closing).
  void wait_for_viewer_at_end();

 private:
  // Reads the viewer's keys from the window; true when something of the replay changed.
  void serve_viewer();
  void apply(ReplayControl control);
  // Sleeps in real time until the replay reaches `virtual_time` (for ever while paused).
  void keep_pace(PitTime virtual_time);
  void flush_picture();
  void show_notes();
  void silence();

  HeadlessHost& script_;
  Host& window_;
  ReplayPace pace_;
  bool paused_ = false;
  PitTime paused_at_ = 0;  // the recording's time the pause holds
  bool ended_by_viewer_ = false;
  bool quit_sent_ = false;
  unsigned polls_ = 0;
  // The machine's frame and the parts of it not yet handed to the window.
  const uint32_t* frame_ = nullptr;
  std::vector<PictureRect> unshown_;
  PitTime last_present_real_ = 0;
  bool presented_ = false;
  SpeakerEvent last_tone_;
  std::string game_note_;
};

}  // namespace pc
