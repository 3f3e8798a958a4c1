#include "shell/program_reset.h"

#include "common/mouse_calls.h"
#include "common/program_state.h"
#include "computer/computer_state.h"
#include "display/pages.h"
#include "display/pictures.h"
#include "engine/catalogue.h"
#include "engine/engine_state.h"
#include "machine/frame_renderer.h"
#include "machine/graphics_library.h"
#include "machine/runtime.h"
#include "menus/long_press_marks.h"
#include "menus/mouse.h"
#include "menus/windows.h"
#include "records/program_file.h"
#include "records/records_state.h"
#include "shell/piece_trace.h"
#include "shell/shell_state.h"
#include "shell/state_report.h"
#include "sound/sound_state.h"

void reset_program_state() {
  program = ProgramState{};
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
  reset_pcx_state();
  reset_long_press_marks();
  gfx::reset_library();
  pc::reset_runtime();
  pc::set_text_mode_font(nullptr);
  program_file::set_step_hook(nullptr);
  program_file::set_lock_patience(program_file::DEFAULT_LOCK_PATIENCE);
  start_piece_trace(nullptr);
  forget_final_state();
}
