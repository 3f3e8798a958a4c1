#include "shell/shutdown.h"

#include "common/program_exit.h"

#include "common/program_state.h"
#include "engine/engine_state.h"
#include "machine/bios.h"
#include "machine/graphics_library.h"
#include "machine/ports.h"
#include "records/score_record.h"
#include "shell/shell_state.h"
#include "shell/state_report.h"
#include "shell/timing.h"

void end_program() {
  shell.shutting_down = 1;
  if (shell.end_reason == nullptr) shell.end_reason = "program ended";
  capture_final_state();
  program.blink_enabled = 0;
  pc::disable_interrupts();
  if (shell.saved_tick_vector != nullptr) pc::set_tick_vector(shell.saved_tick_vector);
  gfx::closegraph();
  // A demonstration's points are the computer's, not the player's: ended in the middle of one
  // (boss screen, closed window), the program stores no result.
  if (program.demo_mode) engine.score = 0;
  save_result();
  capture_stored_table();
  restore_keyboard_flags();
  flush_keyboard();
  pc::enable_interrupts();
  // A result that could not be stored is not an orderly end: say so in the exit status.
  throw ProgramExit{score_record_save_failed() ? 1 : 0};
}
