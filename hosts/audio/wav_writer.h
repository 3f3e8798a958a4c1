// The headless runner's sound: the speaker's changes rendered to a WAV file through the same
// synthesiser the audio device uses. The same changes always give the same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/audio/speaker_synth.h"
#include "machine/host.h"

namespace pc {

struct WavOptions {
  int sample_rate = 48000;
  SynthOptions synth;
};

// Renders `events` (in time order, on the machine's clock from 0) up to `end_time` as 16-bit mono
// PCM. False if the file could not be written completely.
bool write_speaker_wav(const std::string& path, const std::vector<SpeakerEvent>& events, PitTime end_time,
                       const WavOptions& options = {});

// The same samples, in memory.
std::vector<int16_t> render_speaker_events(const std::vector<SpeakerEvent>& events, PitTime end_time,
                                           const WavOptions& options = {});

}  // namespace pc
