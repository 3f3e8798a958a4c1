// The game's options as the option windows last confirmed them. The windows write them when a
// choice is confirmed; the pickers open on them, the game's set-up takes them for every game
// and the state report shows them.
#pragma once
#include <cstdint>

struct GameOptions {
  int16_t start_level = 0;    // the level each game starts at, 0-9
  int16_t rubble_height = 0;  // steps of three rubble rows laid at the start of a game, 0-5
  // The sound picker's choice: 0 on, 1 off. The speaker itself is sound.sound_on, which the
  // choice sets whenever the sound window closes and the in-game sound key toggles.
  int16_t sound_choice = 0;
};
