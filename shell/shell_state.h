// The program shell's variables: start-up, the play cycles, the tick handler and the keyboard.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/bios.h"

struct ShellState {
  char play_again_answer = 'y';
  uint8_t demo_mode = 0;
  uint8_t mouse_present = 0;
  uint16_t current_kind = 0;
  uint8_t current_colour = 0;
  uint8_t next_colour = 0;

  // The four buffers reserved once at start-up.
  std::unique_ptr<uint8_t[]> preview_backdrop;
  std::unique_ptr<uint8_t[]> window_backdrop;  // 40000 bytes
  std::unique_ptr<uint8_t[]> page_store_a;     // 56000 bytes: planes 0 and 1 of a page
  std::unique_ptr<uint8_t[]> page_store_b;     // 56000 bytes: planes 2 and 3

  // Touched by the tick handler: single bytes, each written in one store.
  volatile uint8_t blink_enabled = 0;
  uint8_t blink_phase = 0;
  uint8_t abort_requested = 0;
  pc::TickHandler saved_tick_vector = nullptr;
  uint8_t saved_keyboard_flags = 0;
  uint8_t shutting_down = 0;  // the orderly end has begun: a second request changes nothing
  const char* end_reason = nullptr;  // why the program ended, for the run's summary
};

extern ShellState shell;

inline constexpr uint32_t WINDOW_BACKDROP_BYTES = 40000;
inline constexpr uint32_t PAGE_STORE_BYTES = 56000;
inline constexpr int16_t ENTRY_COLUMN = 18;
inline constexpr int16_t ENTRY_ROW = 4;
