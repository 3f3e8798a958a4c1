// A host that writes down the input another host gives, as a script for the headless runner:
// `zelmot.exe --record FILE` turns a session in the window into a run that can be repeated
// exactly (`--headless --script FILE`), so that a player's report becomes a test.
#pragma once
#include <cstdio>
#include <string>

#include "machine/host.h"

namespace pc {

class RecordingHost final : public Host {
 public:
  // Writes the start of the script at once: the seed and the time of day the session starts
  // with, and whether there is a mouse.
  RecordingHost(Host& inner, std::FILE* out, uint32_t seed);

  PitTime now() override { return inner_.now(); }
  int64_t epoch_seconds_at_start() override { return inner_.epoch_seconds_at_start(); }
  bool poll_event(HostEvent& event) override;
  void wait_until(PitTime deadline) override { inner_.wait_until(deadline); }
  void on_poll() override { inner_.on_poll(); }
  void present(const uint32_t* pixels, std::span<const PictureRect> changed) override {
    inner_.present(pixels, changed);
  }
  bool shows_frames() const override { return inner_.shows_frames(); }
  void speaker(const SpeakerEvent& event) override { inner_.speaker(event); }
  bool mouse_installed() override { return inner_.mouse_installed(); }
  void set_title(const char* title) override { inner_.set_title(title); }
  void set_note(const char* note) override { inner_.set_note(note); }

  // Writes the time reached, so that the file as it is now replays to this moment (the page hands
  // its recording over while the game runs). Later events follow as ever.
  void mark_time();
  // Ends the script at the time reached, so that a replay ends when the session did. False if
  // anything could not be written.
  bool finish();

 private:
  void write_event(const HostEvent& event);
  void write_through(const std::string& text);
  // "at CLOCKS" when the time has moved since the last line, else "".
  std::string time_line();
  // True once the recording has stopped (at the event limit, or now at the time limit).
  bool stopped_at_time_limit();

  Host& inner_;
  std::FILE* out_;
  PitTime last_at_ = 0;
  PitTime start_ = 0;  // the session's start, the `start` line
  bool finished_ = false;
  bool stopped_ = false;  // at the event limit or the time limit
  bool write_failed_ = false;
  std::size_t events_written_ = 0;
};

// The script line of one input event, or "" for one a script does not carry (quit).
std::string script_line_for(const HostEvent& event);

}  // namespace pc
