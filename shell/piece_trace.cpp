/*
 * Formats the engine's position, counters and random state as one line per landed piece and writes
 * it to the stream in shell.piece_trace, which is borrowed: its opener must pass nullptr here
 * before closing it.
 */
#include "shell/piece_trace.h"

#include <cinttypes>

#include "engine/engine_state.h"
#include "machine/machine.h"
#include "machine/runtime.h"
#include "shell/shell_state.h"

void start_piece_trace(std::FILE* out) { shell.piece_trace = out; }

std::string piece_trace_line(uint16_t kind) {
  char line[160];
  // The random state is padded to eight hex digits: 0x1A2B prints as 00001A2B.
  std::snprintf(line, sizeof line,
                "tick %" PRIu32 " kind %u column %d row %d rotation %d score %" PRIu32
                " level %d rows %u pieces %u random %08" PRIX32,
                pc::machine().bios_ticks(), kind, engine.piece_column, engine.piece_row - 1, engine.piece_rotation,
                engine.score, engine.level, engine.rows_cleared, engine.pieces_played, pc::current_random_state());
  return line;
}

void trace_piece_at_rest(uint16_t kind) {
  if (shell.piece_trace == nullptr) return;
  std::fprintf(shell.piece_trace, "%s\n", piece_trace_line(kind).c_str());
}
