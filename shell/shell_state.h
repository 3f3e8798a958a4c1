// The program shell's own variables: the play cycles, the tick handler and the orderly end.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "machine/bios.h"

struct ShellState {
  char play_again_answer = 'y';

  // Touched by the tick handler.
  uint8_t blink_phase = 0;
  pc::TickHandler saved_tick_vector = nullptr;
  uint8_t saved_keyboard_flags = 0;
  uint8_t shutting_down = 0;         // the orderly end has begun: a second request changes nothing
  const char* end_reason = nullptr;  // why the program ended, for the run's summary
  // Games of this run that have ended, and the pieces they played, for the run's summary.
  uint32_t games_ended = 0;
  uint32_t pieces_of_ended_games = 0;
  // A person's game is over and its result not yet stored (until the play-again answer).
  uint8_t result_awaits_save = 0;
  // Where each piece at rest is written (--trace), none at start-up.
  std::FILE* piece_trace = nullptr;
  // The run's summary as it ended, for --state; empty until captured.
  std::string final_state;
};

extern ShellState shell;
