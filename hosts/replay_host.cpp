#include "hosts/replay_host.h"

#include <algorithm>

namespace pc {

namespace {
// The window is given a picture at most this often: at 8x the machine makes eight times as many.
constexpr PitTime PRESENT_INTERVAL = PIT_HZ / 60;
// A replay that has fallen this far behind (the window was dragged, the machine was busy) takes
// up the pace from where it is instead of racing to catch up.
constexpr PitTime BEHIND_LIMIT = PIT_HZ / 4;
// How often the viewer's keys are read while the game runs without waiting.
constexpr unsigned POLLS_PER_PACE_CHECK = 64;
// Many small changed rectangles are handed over as the one rectangle round them.
constexpr std::size_t MAX_UNSHOWN_RECTS = 32;

}  // namespace

ReplayControl replay_control_for(const HostEvent& event) {
  if (event.type == HostEventType::quit) return ReplayControl::end;
  if (event.type != HostEventType::key_down) return ReplayControl::none;
  switch (event.scan) {
    case Scan::space: return ReplayControl::pause;
    case Scan::equals:
    case Scan::kp_plus: return ReplayControl::faster;
    case Scan::minus:
    case Scan::kp_minus: return ReplayControl::slower;
    case Scan::esc: return ReplayControl::end;
    default: return ReplayControl::none;
  }
}

bool is_replay_speed(int speed) {
  return std::find(std::begin(REPLAY_SPEEDS), std::end(REPLAY_SPEEDS), speed) != std::end(REPLAY_SPEEDS);
}

int next_replay_speed(int speed, int step) {
  const auto* at = std::find(std::begin(REPLAY_SPEEDS), std::end(REPLAY_SPEEDS), speed);
  if (at == std::end(REPLAY_SPEEDS)) return REPLAY_SPEEDS[0];
  const auto index = std::clamp<std::ptrdiff_t>(at - std::begin(REPLAY_SPEEDS) + step, 0,
                                                static_cast<std::ptrdiff_t>(std::size(REPLAY_SPEEDS)) - 1);
  return REPLAY_SPEEDS[index];
}

ReplayHost::ReplayHost(HeadlessHost& script, Host& window, int speed) : script_(script), window_(window) {
  pace_.set_speed(is_replay_speed(speed) ? speed : 1, window_.now(), script_.now());
  show_notes();
}

bool ReplayHost::poll_event(HostEvent& event) {
  serve_viewer();
  if (!ended_by_viewer_) return script_.poll_event(event);
  if (quit_sent_) return false;
  // The viewer's end reaches the game as a closed window does: the orderly way out.
  quit_sent_ = true;
  event = HostEvent{};
  event.type = HostEventType::quit;
  return true;
}

void ReplayHost::wait_until(PitTime deadline) {
  script_.wait_until(deadline);
  keep_pace(script_.now());
}

void ReplayHost::on_poll() {
  script_.on_poll();
  if (++polls_ % POLLS_PER_PACE_CHECK == 0) keep_pace(script_.now());
}

void ReplayHost::keep_pace(PitTime virtual_time) {
  flush_picture();
  for (;;) {
    serve_viewer();
    if (ended_by_viewer_) return;
    const PitTime real = window_.now();
    if (paused_) {
      window_.wait_until(real + PIT_HZ / 10);
      continue;
    }
    const PitTime target = pace_.real_time_of(virtual_time);
    if (real >= target) {
      if (real - target > BEHIND_LIMIT) pace_.anchor(real, virtual_time);
      return;
    }
    window_.wait_until(target);
  }
}

void ReplayHost::serve_viewer() {
  HostEvent event;
  while (window_.poll_event(event)) apply(replay_control_for(event));
}

void ReplayHost::apply(ReplayControl control) {
  if (control == ReplayControl::none) return;
  const PitTime real = window_.now();
  // The game may have run ahead of what the window shows (it sleeps after it jumps): the pause
  // and a new speed take up from the place the viewer sees.
  const PitTime seen = paused_ ? paused_at_ : std::min(script_.now(), pace_.virtual_time_at(real));
  switch (control) {
    case ReplayControl::none: return;
    case ReplayControl::pause:
      paused_ = !paused_;
      if (paused_) paused_at_ = seen;
      else pace_.anchor(real, seen);
      break;
    case ReplayControl::faster:
    case ReplayControl::slower:
      pace_.set_speed(next_replay_speed(pace_.speed(), control == ReplayControl::faster ? 1 : -1), real, seen);
      break;
    case ReplayControl::end: ended_by_viewer_ = true; break;
  }
  // The speaker sounds at the recording's own pace only.
  if (paused_ || ended_by_viewer_ || pace_.speed() != 1) {
    silence();
  } else if (last_tone_.sounding) {
    SpeakerEvent tone = last_tone_;
    tone.time = real;
    window_.speaker(tone);
  }
  show_notes();
}

void ReplayHost::present(const uint32_t* pixels, std::span<const PictureRect> changed) {
  frame_ = pixels;
  unshown_.insert(unshown_.end(), changed.begin(), changed.end());
  if (unshown_.size() > MAX_UNSHOWN_RECTS) unshown_.assign(1, bounding_rect(unshown_));
  if (!presented_ || window_.now() >= last_present_real_ + PRESENT_INTERVAL) flush_picture();
}

void ReplayHost::flush_picture() {
  if (frame_ == nullptr || unshown_.empty()) return;
  window_.present(frame_, unshown_);
  unshown_.clear();
  last_present_real_ = window_.now();
  presented_ = true;
}

void ReplayHost::speaker(const SpeakerEvent& event) {
  last_tone_ = event;
  if (paused_ || ended_by_viewer_ || pace_.speed() != 1) return;
  SpeakerEvent shown = event;
  shown.time = pace_.real_time_of(event.time);
  window_.speaker(shown);
}

void ReplayHost::silence() {
  SpeakerEvent off;
  off.time = window_.now();
  window_.speaker(off);
}

void ReplayHost::set_note(const char* note) {
  game_note_ = note != nullptr ? note : "";
  show_notes();
}

void ReplayHost::show_notes() {
  std::string note = game_note_.empty() ? "" : game_note_ + " - ";
  note += "replay";
  if (pace_.speed() != 1) note += " at " + std::to_string(pace_.speed()) + "x";
  if (paused_) note += ", paused: Space goes on";
  else note += ": Space pauses, + and - change the speed, Esc ends";
  window_.set_note(note.c_str());
}

void ReplayHost::wait_for_viewer_at_end() {
  if (ended_by_viewer_) return;
  flush_picture();
  silence();
  window_.set_note("the replay has ended: press a key");
  for (;;) {
    HostEvent event;
    while (window_.poll_event(event)) {
      if (event.type == HostEventType::key_down || event.type == HostEventType::quit ||
          event.type == HostEventType::mouse_down)
        return;
    }
    window_.wait_until(window_.now() + PIT_HZ / 10);
  }
}

}  // namespace pc
