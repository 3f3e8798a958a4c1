/*
 * Drains the waiting keys, acting on some at once and leaving others as requests in shared state:
 * abort, single and domino are only flagged here. With demo_mode set it returns before reading, so
 * the keys stay in the buffer.
 */
#include "shell/hot_keys.h"

#include "boss/boss_screen.h"
#include "display/pages.h"
#include "engine/engine_state.h"
#include "engine/scoring.h"
#include "menus/name_entry.h"
#include "platform/bios.h"
#include "shell/shell_state.h"
#include "shell/shutdown.h"
#include "sound/sound_state.h"

namespace {
// BIOS key codes: scan code in the high byte, character in the low one, which is 0 for Alt and
// function keys.
constexpr uint16_t KEY_N = 0x314E, KEY_n = 0x316E, KEY_ALT_A = 0x1E00, KEY_ESC = 0x011B, KEY_ALT_Q = 0x1000,
                   KEY_S = 0x1F53, KEY_s = 0x1F73, KEY_F1 = 0x3B00, KEY_F2 = 0x3C00, KEY_KEYPAD_PLUS = 0x4E2B;
}  // namespace

void handle_hot_keys() {
  if (shell.demo_mode) return;
  while (pc::bios_key_waiting()) {
    // Whole key codes: the '+' of the main keyboard, for one, does nothing here.
    switch (pc::bios_read_key()) {
      case KEY_N:
      case KEY_n: enter_player_name(); break;
      // Returns at once, so keys typed after it stay in the buffer.
      case KEY_ALT_A: shell.abort_requested = 1; return;
      case KEY_ESC:
        show_boss_screen();
        copy_page_0_to_1();
        break;
      case KEY_ALT_Q: shutdown_program();
      case KEY_S:
      case KEY_s: sound.sound_on = sound.sound_on == 0 ? 1 : 0; break;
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
