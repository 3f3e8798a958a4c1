// The game-over sequence and the new-game transition, for games played by a person.
#pragma once
#include <array>
#include <cstdint>

#include "sequences/figure.h"

// A frame of the game-over sequence and what follows it.
struct GameOverStep {
  FigureFrame frame;
  uint16_t wait_ms = 0;
  uint16_t extra_wait_ms = 0;  // after the wait
  bool noise = false;          // the game-over noise after the waits
};
inline constexpr int GAME_OVER_FRAME_COUNT = 13;
extern const std::array<GameOverStep, GAME_OVER_FRAME_COUNT> game_over_frames;

// The imp climbing out of the darkened well; every frame is followed by 16 waits of 15 ms.
inline constexpr int IMP_CLIMB_FRAME_COUNT = 16;
extern const std::array<FigureFrame, IMP_CLIMB_FRAME_COUNT> imp_climb_frames;

// The drop falls, hatches into the imp, which dives into the well; a splash. Ends with the
// final picture of the game on screen and the keyboard emptied.
void play_game_over_sequence();
// After "yes": the well darkens with crackling, the imp climbs out and sinks back, and a fresh
// empty well slides in from the top.
void play_new_game_transition();
void play_imp_climb();
