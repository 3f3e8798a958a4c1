#include "play/hot_keys.h"

#include "boss/boss_screen.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "common/shell_calls.h"
#include "display/pages.h"
#include "engine/engine_state.h"
#include "engine/scoring.h"
#include "machine/bios.h"
#include "menus/name_entry.h"
#include "sound/sound_state.h"

void handle_hot_keys() {
  if (program.demo_mode) return;
  while (pc::bios_key_waiting()) {
    // Whole key codes: the '+' of the main keyboard, for one, does nothing here.
    switch (pc::bios_read_key()) {
      case KEY_N:
      case KEY_LOWER_N: enter_player_name(); break;
      case KEY_ALT_A: program.abort_requested = 1; return;
      case KEY_ESC:
        show_boss_screen();
        copy_page_0_to_1();
        break;
      case KEY_ALT_Q: shutdown_program();
      case KEY_S:
      case KEY_LOWER_S: sound.sound_on = sound.sound_on == 0 ? 1 : 0; break;
      case KEY_F1:
        if (engine.single_credits > 0) engine.single_requested = 1;
        break;
      case KEY_F2:
        if (engine.domino_credits > 0) engine.domino_requested = 1;
        break;
      case KEY_KEYPAD_PLUS:
        if (engine.level < 9) ++engine.level;
        draw_statistics();
        break;
      default: break;
    }
  }
}
