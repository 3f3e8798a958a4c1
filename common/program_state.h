// The variables the whole game shares: which kind of run this is, what the machine offers, the
// palette blink, and the buffers reserved once at start-up. Every folder of
// the game may include this; it includes nothing of the game.
#pragma once
#include <cstdint>
#include <memory>

struct ProgramState {
  uint8_t demo_mode = 0;      // the computer plays
  uint8_t mouse_present = 0;  // the mouse driver answered at start-up

  // Read by the tick handler: a single byte, written in one store.
  volatile uint8_t blink_enabled = 0;
  uint8_t abort_requested = 0;  // Alt+A: end the game in play

  // The orderly end that shutdown_program runs (common/program_exit.h).
  void (*exit_handler)() = nullptr;

  // The four buffers reserved once at start-up.
  std::unique_ptr<uint8_t[]> preview_backdrop;
  std::unique_ptr<uint8_t[]> window_backdrop;  // WINDOW_BACKDROP_BYTES
  std::unique_ptr<uint8_t[]> page_store_a;     // PAGE_STORE_BYTES: planes 0 and 1 of a page
  std::unique_ptr<uint8_t[]> page_store_b;     // PAGE_STORE_BYTES: planes 2 and 3
};

extern ProgramState program;

inline constexpr uint32_t WINDOW_BACKDROP_BYTES = 40000;
inline constexpr uint32_t PAGE_STORE_BYTES = 56000;

// The well cell where every piece enters.
inline constexpr int16_t ENTRY_COLUMN = 18;
inline constexpr int16_t ENTRY_ROW = 4;
