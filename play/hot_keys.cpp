/*
 * Turns waiting key presses into commands and carries them out, in two separate steps so that the
 * second can also serve keys typed while a piece falls. Most effects are flags or counters left in
 * the shared program, engine and sound state for other code to act on.
 */
#include "play/hot_keys.h"

#include "boss/boss_screen.h"
#include "common/key_codes.h"
#include "common/program_exit.h"
#include "common/program_state.h"
#include "display/pages.h"
#include "engine/engine_state.h"
#include "engine/scoring.h"
#include "machine/bios.h"
#include "menus/name_entry.h"
#include "sound/sound_state.h"

PieceCommand hot_key_command(uint16_t key) {
  switch (key) {
    case KEY_N:
    case KEY_LOWER_N: return PieceCommand::player_name;
    case KEY_ALT_A: return PieceCommand::abort_game;
    case KEY_ESC: return PieceCommand::boss_screen;
    case KEY_ALT_Q: return PieceCommand::quit;
    case KEY_S:
    case KEY_LOWER_S: return PieceCommand::sound_toggle;
    case KEY_F1: return PieceCommand::call_single;
    case KEY_F2: return PieceCommand::call_domino;
    case KEY_KEYPAD_PLUS: return PieceCommand::faster;
    default: return PieceCommand::none;
  }
}

void serve_hot_key(PieceCommand command) {
  switch (command) {
    case PieceCommand::player_name: enter_player_name(); break;
    case PieceCommand::abort_game: program.abort_requested = 1; break;
    case PieceCommand::boss_screen:
      show_boss_screen();
      copy_page_0_to_1();
      break;
    case PieceCommand::quit: shutdown_program();
    case PieceCommand::sound_toggle: sound.sound_on = sound.sound_on == 0 ? 1 : 0; break;
    case PieceCommand::call_single:
      // The credit is only checked here, not spent. The request is a flag, so pressing the key
      // twice before it is taken up still asks for one piece.
      if (engine.single_credits > 0) engine.single_requested = 1;
      break;
    case PieceCommand::call_domino:
      if (engine.domino_credits > 0) engine.domino_requested = 1;
      break;
    case PieceCommand::faster:
      // At MAX_LEVEL the level stays put, but the statistics are redrawn all the same.
      if (engine.level < MAX_LEVEL) set_level(static_cast<int16_t>(engine.level + 1));
      draw_statistics();
      break;
    default: break;
  }
}

void handle_hot_keys() {
  // Returns before reading, so keys typed in a demonstration stay in the buffer.
  if (program.demo_mode) return;
  while (pc::bios_key_waiting()) {
    const PieceCommand command = hot_key_command(pc::bios_read_key());
    serve_hot_key(command);
    // Keys typed after the abort stay unread in the buffer.
    if (command == PieceCommand::abort_game) return;
  }
}
