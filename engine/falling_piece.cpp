// Stands in for the falling piece: it spends its twenty rows' worth of fall delay and lands,
// while the quit and abort keys work.
#include "engine/falling_piece.h"

#include "engine/engine_state.h"
#include "platform/bios.h"
#include "shell/shell_state.h"
#include "shell/shutdown.h"
#include "shell/timing.h"

void fall_piece(int16_t, int16_t) {
  const uint16_t stamp = read_tick_count();
  const uint16_t fall_ticks = static_cast<uint16_t>(20 * (10 - engine.level));
  while (static_cast<uint16_t>(read_tick_count() - stamp) < fall_ticks) {
    if (!pc::bios_key_waiting()) continue;
    const uint16_t key = pc::bios_read_key();
    if ((key >> 8) == 0x10 && (key & 0xFF) == 0) shutdown_program();
    if ((key >> 8) == 0x1E && (key & 0xFF) == 0) {
      shell.abort_requested = 1;
      return;
    }
  }
}
