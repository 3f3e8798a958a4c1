/*
 * Puts the globals back to their start-up values by assigning fresh objects, and calls reset
 * functions for the catalogue, the graphics library and the program file's settings.
 */
#include "shell/program_reset.h"

#include "common/mouse_calls.h"
#include "common/program_exit.h"
#include "common/program_state.h"
#include "computer/computer_state.h"
#include "display/pages.h"
#include "display/pictures.h"
#include "engine/catalogue.h"
#include "engine/engine_state.h"
#include "machine/graphics_library.h"
#include "machine/runtime.h"
#include "menus/mouse.h"
#include "menus/option_windows.h"
#include "records/program_file.h"
#include "records/records_state.h"
#include "shell/shell_state.h"
#include "shell/shutdown.h"
#include "sound/sound_state.h"

void reset_program_state() {
  program = ProgramState{};
  set_exit_handler(&end_program);
  // This forgets the trace stream without closing it, so its opener must still do that; the
  // captured summary goes too, and the next final_state_json builds a new one.
  shell = ShellState{};
  engine = EngineState{};
  computer = ComputerState{};
  display = DisplayState{};
  sound = SoundState{};
  records = RecordsState{};
  menus = MenusState{};
  mouse = MouseState{};
  mouse_motion = MouseMotion{};
  restore_catalogue();
  pcx = PcxState{};
  gfx::reset_library();
  pc::runtime = pc::RuntimeState{};
  program_file::set_step_hook(nullptr);
  program_file::set_lock_patience(program_file::DEFAULT_LOCK_PATIENCE);
}
