// The sound settings every effect obeys.
#pragma once
#include <cstdint>

struct SoundState {
  uint8_t sound_on = 1;
  uint8_t end_noise_on = 0;
};
extern SoundState sound;
