// The sound settings every effect obeys.
#pragma once
#include <cstdint>

struct SoundState {
  // The menu's sound option, toggled by S in a game: 0 silences every effect.
  uint8_t sound_on = 1;
  // Set around the new-game transition's band shading: each shaded line makes a noise step.
  uint8_t end_noise_on = 0;
};
extern SoundState sound;
