// The headless host: a virtual clock that moves only when the program waits or polls, input
// from a script, screenshots and speaker changes captured for files. A run is exactly
// repeatable.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "hosts/script.h"
#include "machine/host.h"

namespace pc {

class Machine;

struct HeadlessOptions {
  std::string shots_dir;  // where `shot` writes its pictures; empty: shots are not written
  // The virtual clock starts on 1 Jan 2026 at noon (UTC) unless told otherwise.
  int64_t epoch_seconds = 1767268800;
  PitTime start_clock = 0;  // the virtual clock when the program begins
  PitTime poll_step = 60;   // virtual time one poll of the program costs (about 50 us)
  bool mouse_installed = true;
  bool quit_at_end = true;  // the end of the script ends the program
  // Take every changed frame as a window would, instead of rendering only for shots: slower,
  // and the same run otherwise (a check that nothing depends on the frames).
  bool every_frame = false;
  // Speaker changes are kept for a WAV file only: a long run makes hundreds of thousands.
  bool keep_speaker_events = true;
};

class HeadlessHost final : public Host {
 public:
  HeadlessHost(std::vector<ScriptAction> script, HeadlessOptions options);

  // Screenshots render the machine's shown screen; call once the machine exists.
  void attach(Machine* machine) { machine_ = machine; }

  PitTime now() override { return clock_; }
  int64_t epoch_seconds_at_start() override { return options_.epoch_seconds; }
  bool poll_event(HostEvent& event) override;
  void wait_until(PitTime deadline) override;
  void on_poll() override { clock_ += options_.poll_step; }
  void present(const uint32_t*, std::span<const PictureRect>) override { ++frames_; }
  bool shows_frames() const override { return options_.every_frame; }
  void speaker(const SpeakerEvent& event) override {
    if (options_.keep_speaker_events) speaker_events_.push_back(event);
  }
  bool mouse_installed() override { return options_.mouse_installed; }
  // No window to name: the title is only kept, for tests.
  void set_title(const char* title) override { title_ = title != nullptr ? title : ""; }
  const std::string& title() const { return title_; }

  // Tests can feed input directly, at the current virtual time.
  void inject(const HostEvent& event) { pending_.push_back(event); }
  void advance(PitTime t) { clock_ += t; }

  bool script_finished() const { return next_action_ >= script_.size(); }
  const std::vector<SpeakerEvent>& speaker_events() const { return speaker_events_; }
  const std::vector<std::string>& shot_errors() const { return shot_errors_; }
  uint64_t frames() const { return frames_; }

 private:
  void run_due_actions();

  std::vector<ScriptAction> script_;
  HeadlessOptions options_;
  Machine* machine_ = nullptr;
  PitTime clock_ = 0;
  size_t next_action_ = 0;
  bool quit_sent_ = false;
  std::deque<HostEvent> pending_;
  std::vector<SpeakerEvent> speaker_events_;
  std::vector<std::string> shot_errors_;
  uint64_t frames_ = 0;
  std::string title_;
};

}  // namespace pc
