// The SDL host's audio: the speaker's changes go from the game thread to the audio callback,
// which synthesises the square wave.
#pragma once
#include <cstdint>
#include <memory>

#include "hosts/window_options.h"
#include "machine/host.h"

namespace pc {

class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the audio device; false (and the game runs silent) when there is none.
  bool open(const AudioOptions& options, PitTime machine_now);
  void close();
  // Called on the game thread for every speaker change. Never blocks, but for waking a device
  // that sleeps.
  void push(const SpeakerEvent& event);
  // Called on the game thread now and then: after a second of silence the device is closed, so
  // that its thread stops waking for blocks of zeros; the next change opens it again.
  void sleep_if_silent();
  void set_muted(bool muted);

 private:
  struct Impl;
  bool open_device();
  void close_device();
  std::unique_ptr<Impl> impl_;
};

}  // namespace pc
