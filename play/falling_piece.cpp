#include "play/falling_piece.h"

#include "boss/boss_screen.h"
#include "common/bios_calls.h"
#include "common/key_codes.h"
#include "common/mouse_calls.h"
#include "common/program_state.h"
#include "common/shell_calls.h"
#include "display/pages.h"
#include "engine/engine_state.h"
#include "engine/line_clearing.h"
#include "engine/scoring.h"
#include "engine/special_pieces.h"
#include "engine/well.h"
#include "machine/bios.h"
#include "machine/runtime.h"
#include "menus/name_entry.h"
#include "records/score_display.h"
#include "sound/effects.h"
#include "sound/sound_state.h"

namespace {

constexpr uint32_t KEY_DROP_WAIT_MS = 300;
constexpr uint32_t MOUSE_DROP_WAIT_MS = 200;
constexpr uint32_t MOUSE_MOVE_WAIT_MS = 50;
constexpr uint32_t SHIFT_TAB_POINTS = 4000;

// The piece in play: its cell is engine.piece_column / engine.piece_row, its kind can change.
struct Piece {
  int16_t& kind;
  int16_t rotation;

  bool fits(int16_t column, int16_t row) const { return piece_fits(column, row, kind, rotation) != 0; }
  void show() const { draw_piece(engine.piece_column, engine.piece_row, kind, rotation, 1); }
  void erase() const { draw_piece(engine.piece_column, engine.piece_row, kind, rotation, 0); }
};

void move_sideways(const Piece& p, int16_t d) {
  p.erase();
  if (p.fits(static_cast<int16_t>(engine.piece_column + d), engine.piece_row)) engine.piece_column += d;
  p.show();
}

void lift(const Piece& p) {
  p.erase();
  if (p.fits(engine.piece_column, static_cast<int16_t>(engine.piece_row - 1)) && engine.level < 9) --engine.piece_row;
  p.show();
}

void step_lower(const Piece& p) {
  p.erase();
  if (p.fits(engine.piece_column, static_cast<int16_t>(engine.piece_row + 1))) ++engine.piece_row;
  p.show();
}

// Turns the piece a quarter turn, or, for the changing piece, makes it the next kind in a random
// rotation. No shifting away from walls: a turn that does not fit is not made.
void rotate(Piece& p) {
  p.erase();
  if (engine.morph_on_rotate) {
    const auto k = static_cast<int16_t>(p.kind == 13 ? 2 : p.kind + 1);
    const auto r = static_cast<int16_t>(pc::random_number() % 4);
    if (piece_fits(engine.piece_column, engine.piece_row, k, r)) {
      p.kind = k;
      p.rotation = r;
    }
  } else {
    const auto r = static_cast<int16_t>((p.rotation + 1) % 4);
    if (piece_fits(engine.piece_column, engine.piece_row, p.kind, r)) p.rotation = r;
  }
  p.show();
}

// The piece leaves the screen and falls unseen, one row per pass, until it lands.
void drop(const Piece& p, bool with_mouse) {
  engine.fall_delay = 0;
  p.erase();
  copy_rect_1_to_0(static_cast<int16_t>(2 * (engine.piece_column - 1)),
                   static_cast<int16_t>(12 * (engine.piece_row - 2)), 12, 84);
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

int16_t player_step(int16_t& kind, int16_t rotation) {
  Piece p{kind, rotation};
  if (engine.fall_delay == 0) {
    take_slide_requests();
    return p.rotation;
  }
  p.show();
  uint16_t stamp = read_tick_count();
  for (;;) {
    if (static_cast<uint16_t>(read_tick_count() - stamp) >= engine.fall_delay) return p.rotation;
    if (engine.piece_row == WELL_TOP_ROW) return p.rotation;  // a piece never waits in its entry row

    int16_t mx = 0;
    int16_t my = 0;
    if (program.mouse_present) {
      read_mouse_motion();
      mx = mouse_motion.dx;
      my = mouse_motion.dy;
    }
    if (mx != 0) {
      stamp = read_tick_count();  // the fall pauses while the mouse moves sideways
      move_sideways(p, mx > 0 ? 1 : -1);
      pc::delay_ms(MOUSE_MOVE_WAIT_MS);
      if (program.mouse_present) {
        read_mouse_motion();
        my = mouse_motion.dy;
      }
    }
    if (my < 0) lift(p);
    if (my > 0) step_lower(p);
    // The dropped piece is off the screen: nothing more may draw it in this pass (a left button
    // held together with the right would otherwise leave its picture behind on page 0). Keys
    // typed meanwhile still count; those that move the piece ask for a slide, as while it falls.
    const bool dropped = program.mouse_present && right_button_down() != 0;
    if (dropped) drop(p, true);
    if (!dropped && program.mouse_present && left_button_down() == 1) {
      stamp = read_tick_count();
      rotate(p);
      mouse_reset();
    }
    if (!pc::bios_key_waiting()) continue;

    const uint16_t key = pc::bios_read_key();
    const PieceCommand command = piece_command(key);
    if (dropped && draws_the_piece(command)) {
      if (const int slide = slide_for_key(key); slide != 0) request_slide(slide);
      continue;
    }
    switch (command) {
      case PieceCommand::boss_screen:
        show_boss_screen();
        copy_page_0_to_1();
        break;
      case PieceCommand::drop: drop(p, false); break;
      case PieceCommand::move_left: move_sideways(p, -1); break;
      case PieceCommand::move_right: move_sideways(p, +1); break;
      case PieceCommand::rotate: rotate(p); break;
      case PieceCommand::lift: lift(p); break;
      case PieceCommand::step_down: stamp = static_cast<uint16_t>(read_tick_count() - engine.fall_delay); break;
      case PieceCommand::faster:
        if (engine.level < 9) ++engine.level;
        draw_statistics();
        engine.fall_delay = fall_delay_table[engine.level];
        break;
      case PieceCommand::player_name:
        enter_player_name();
        draw_live_ranking(61, 1);
        break;
      case PieceCommand::sound_toggle: sound.sound_on = sound.sound_on == 0 ? 1 : 0; break;
      case PieceCommand::call_single:
        if (engine.single_credits > 0) engine.single_requested = 1;
        break;
      case PieceCommand::call_domino:
        if (engine.domino_credits > 0) engine.domino_requested = 1;
        break;
      case PieceCommand::quit: shutdown_program();
      case PieceCommand::abort_game: program.abort_requested = 1; return p.rotation;
      case PieceCommand::bonus_points: engine.score += SHIFT_TAB_POINTS; break;
      case PieceCommand::none: break;
    }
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
    if (program.abort_requested) return;
    drawn = true;
  }
  draw_piece(engine.piece_column, static_cast<int16_t>(engine.piece_row - 1), kind, rotation, 1);
  engine.piece_rotation = rotation;
  landing_sound();
  if (kind == 0) collapse_columns();
  clear_full_rows();
}
