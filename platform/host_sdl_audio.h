// The SDL host's audio: the speaker's changes go from the game thread to the audio callback,
// which synthesises the square wave.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/host.h"
#include "platform/window_options.h"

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
  // Called on the game thread for every speaker change; never blocks.
  void push(const SpeakerEvent& event);
  void set_muted(bool muted);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pc
