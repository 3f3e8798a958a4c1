#include "play/falling_piece.h"

#include "common/bios_calls.h"
#include "common/key_codes.h"
#include "common/mouse_calls.h"
#include "common/program_state.h"
#include "display/pages.h"
#include "engine/engine_state.h"
#include "engine/piece_controller.h"
#include "engine/scoring.h"
#include "engine/well.h"
#include "machine/bios.h"
#include "machine/runtime.h"
#include "play/hot_keys.h"
#include "records/score_display.h"

namespace {

constexpr uint32_t KEY_DROP_WAIT_MS = 300;
constexpr uint32_t MOUSE_DROP_WAIT_MS = 200;
constexpr uint32_t MOUSE_MOVE_WAIT_MS = 50;
constexpr uint32_t SHIFT_TAB_POINTS = 4000;

// The drop, then the wait before the piece falls unseen; a drop by key forgets the motion
// gathered meanwhile.
void drop(const PieceController& p, bool with_mouse) {
  p.drop();
  pc::delay_ms(with_mouse ? MOUSE_DROP_WAIT_MS : KEY_DROP_WAIT_MS);
  if (!with_mouse && program.mouse_present) read_mouse_motion();
}

void request_slide(int direction) {
  engine.slide_left = static_cast<uint8_t>(direction < 0);
  engine.slide_right = static_cast<uint8_t>(direction > 0);
}

// While dropped: the mouse buttons and the slide keys ask for a slide after the landing.
void take_slide_requests() {
  if (program.mouse_present) {
    if (right_button_down() != 0) request_slide(+1);
    if (left_button_down() == 1) request_slide(-1);
  }
  if (pc::bios_key_waiting()) {
    const int slide = slide_for_key(pc::bios_read_key());
    if (slide != 0) request_slide(slide);
  }
}

}  // namespace

PieceCommand piece_command(uint16_t key) {
  const auto character = static_cast<uint8_t>(key & 0xFF);
  if (character != 0) {
    switch (character) {
      case 27: return PieceCommand::boss_screen;
      case ' ':
      case '0': return PieceCommand::drop;
      case '1':
      case '4':
      case '7': return PieceCommand::move_left;
      case '3':
      case '6':
      case '9': return PieceCommand::move_right;
      case '5': return PieceCommand::rotate;
      case '8': return PieceCommand::lift;
      case '2':
      case 'D':
      case 'd': return PieceCommand::step_down;
      case '+': return PieceCommand::faster;
      case 'N':
      case 'n': return PieceCommand::player_name;
      case 'S':
      case 's': return PieceCommand::sound_toggle;
      default: return PieceCommand::none;  // characters above 127 among them
    }
  }
  if (key == KEY_SHIFT_TAB) return PieceCommand::bonus_points;
  switch (scan_of(key)) {
    case scan_of(pc::Scan::left):
    case scan_of(pc::Scan::end): return PieceCommand::move_left;
    case scan_of(pc::Scan::right):
    case scan_of(pc::Scan::page_down): return PieceCommand::move_right;
    case scan_of(pc::Scan::down): return PieceCommand::rotate;
    case scan_of(pc::Scan::up): return PieceCommand::lift;
    case scan_of(pc::Scan::f1): return PieceCommand::call_single;
    case scan_of(pc::Scan::f2): return PieceCommand::call_domino;
    case scan_of(pc::Scan::q): return PieceCommand::quit;
    case scan_of(pc::Scan::a): return PieceCommand::abort_game;
    default: return PieceCommand::none;
  }
}

int slide_for_key(uint16_t key) {
  switch (key) {
    case KEY_LEFT:
    case KEY_KEYPAD_7:
    case KEY_KEYPAD_4:
    case KEY_KEYPAD_1: return -1;
    case KEY_RIGHT:
    case KEY_KEYPAD_9:
    case KEY_KEYPAD_6:
    case KEY_KEYPAD_3: return +1;
    default: return 0;
  }
}

namespace {

// The commands that move or redraw the piece in play.
bool draws_the_piece(PieceCommand c) {
  switch (c) {
    case PieceCommand::drop:
    case PieceCommand::move_left:
    case PieceCommand::move_right:
    case PieceCommand::rotate:
    case PieceCommand::lift:
    case PieceCommand::step_down: return true;
    default: return false;
  }
}

}  // namespace

namespace {

// One pass's mouse: sideways (the fall pauses meanwhile), up and down, the right button's drop
// and the left button's turn. True when the piece was dropped: it is then off the screen and
// nothing more may draw it in this pass (a left button held together with the right would
// otherwise leave its picture behind on page 0).
bool serve_mouse(PieceController& p, uint16_t& stamp) {
  int16_t mx = 0;
  int16_t my = 0;
  if (program.mouse_present) {
    read_mouse_motion();
    mx = mouse_motion.dx;
    my = mouse_motion.dy;
  }
  if (mx != 0) {
    stamp = read_tick_count();
    p.shift(mx > 0 ? 1 : -1);
    pc::delay_ms(MOUSE_MOVE_WAIT_MS);
    if (program.mouse_present) {
      read_mouse_motion();
      my = mouse_motion.dy;
    }
  }
  if (my < 0) p.lift(false);
  if (my > 0) p.step_lower();
  const bool dropped = program.mouse_present && right_button_down() != 0;
  if (dropped) drop(p, true);
  if (!dropped && program.mouse_present && left_button_down() == 1) {
    stamp = read_tick_count();
    p.turn();
    mouse_reset();
  }
  return dropped;
}

// One key while the piece waits in its row; true when it ends the game. Once the piece is
// dropped in this pass (by the mouse), it is off the screen: a move key still moves it one
// column, but without showing it, which would leave its picture behind; the other keys that
// would draw it are dropped.
bool serve_piece_key(PieceController& p, uint16_t key, bool dropped, uint16_t& stamp) {
  const PieceCommand command = piece_command(key);
  if (dropped && draws_the_piece(command)) {
    const int16_t d = command == PieceCommand::move_left ? -1 : command == PieceCommand::move_right ? 1 : 0;
    if (d != 0 && p.fits(static_cast<int16_t>(engine.piece_column + d), engine.piece_row)) engine.piece_column += d;
    return false;
  }
  switch (command) {
    case PieceCommand::drop: drop(p, false); break;
    case PieceCommand::move_left: p.shift(-1); break;
    case PieceCommand::move_right: p.shift(+1); break;
    case PieceCommand::rotate: p.turn(); break;
    case PieceCommand::lift: p.lift(false); break;
    case PieceCommand::step_down: stamp = static_cast<uint16_t>(read_tick_count() - engine.fall_delay); break;
    case PieceCommand::faster:
      serve_hot_key(command);
      engine.fall_delay = fall_delay_table[engine.level];
      break;
    case PieceCommand::player_name:
      serve_hot_key(command);
      draw_live_ranking(61, 1);
      break;
    case PieceCommand::abort_game: serve_hot_key(command); return true;
    case PieceCommand::bonus_points: engine.score += SHIFT_TAB_POINTS; break;
    case PieceCommand::boss_screen:
    case PieceCommand::sound_toggle:
    case PieceCommand::call_single:
    case PieceCommand::call_domino:
    case PieceCommand::quit: serve_hot_key(command); break;
    case PieceCommand::none: break;
  }
  return false;
}

}  // namespace

int16_t player_step(int16_t& kind, int16_t rotation) {
  PieceController p{kind, rotation};
  if (engine.fall_delay == 0) {
    take_slide_requests();
    return p.rotation;
  }
  p.show();
  uint16_t stamp = read_tick_count();
  for (;;) {
    if (static_cast<uint16_t>(read_tick_count() - stamp) >= engine.fall_delay) return p.rotation;
    if (engine.piece_row == WELL_TOP_ROW) return p.rotation;  // a piece never waits in its entry row
    const bool dropped = serve_mouse(p, stamp);
    if (pc::bios_key_waiting() && serve_piece_key(p, pc::bios_read_key(), dropped, stamp)) return p.rotation;
  }
}

void fall_piece(int16_t kind, int16_t rotation) {
  engine.fall_delay = fall_delay_table[engine.level];
  engine.piece_row = WELL_TOP_ROW;
  bool drawn = false;
  for (;;) {
    if (drawn) draw_piece(engine.piece_column, static_cast<int16_t>(engine.piece_row - 1), kind, rotation, 0);
    bool fits = piece_fits(engine.piece_column, engine.piece_row, kind, rotation) != 0;
    // A landing with a slide request moves the piece along the row it rests in as far as it
    // fits; then it may fall on.
    while (!fits && (engine.slide_left || engine.slide_right)) {
      const int16_t d = engine.slide_left ? -1 : 1;
      if (engine.slide_left) engine.slide_left = 0;
      else engine.slide_right = 0;
      const auto rest_row = static_cast<int16_t>(engine.piece_row - 1);
      while (piece_fits(static_cast<int16_t>(engine.piece_column + d), rest_row, kind, rotation))
        engine.piece_column += d;
      fits = piece_fits(engine.piece_column, engine.piece_row, kind, rotation) != 0;
    }
    if (!fits) break;
    rotation = player_step(kind, rotation);
    ++engine.piece_row;
    if (program.abort_requested) {
      engine.piece_rotation = rotation;  // left where it is, as it lies, for the trace
      return;
    }
    drawn = true;
  }
  land_piece(kind, rotation);
}
