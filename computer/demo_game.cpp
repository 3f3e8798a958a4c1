#include "computer/demo_game.h"

#include "boss/boss_screen.h"
#include "common/bios_calls.h"
#include "common/key_codes.h"
#include "common/mouse_calls.h"
#include "common/program_state.h"
#include "computer/computer_state.h"
#include "computer/key_panel.h"
#include "computer/placement.h"
#include "display/pages.h"
#include "display/stored_key_images.h"
#include "engine/engine_state.h"
#include "engine/line_clearing.h"
#include "engine/special_pieces.h"
#include "engine/well.h"
#include "machine/bios.h"
#include "machine/graphics_library.h"
#include "machine/runtime.h"
#include "sound/effects.h"

namespace {

constexpr uint32_t KEY_HELD_MS = 50;  // how long each key picture stays pressed
constexpr uint16_t DOMINO_ROW_TICKS = 10;
constexpr int16_t LAST_LEVEL = 9;

void draw_on_page(int16_t page) {
  gfx::setactivepage(page);
  display.draw_page = page;
}

// The key picture of a move, on page 1 and then in the drawer on the screen.
void show_keys(int16_t frame) {
  draw_on_page(1);
  draw_key_illustration(frame, KEY_PANEL_ORIGIN_X, KEY_PANEL_ORIGIN_Y);
  show_key_panel();
  draw_on_page(0);
}

// The piece at engine.piece_column / piece_row; its kind can change when it turns.
struct DemoPiece {
  int16_t& kind;
  int16_t rotation;

  bool fits(int16_t column, int16_t row, int16_t k, int16_t r) const { return piece_fits(column, row, k, r) != 0; }
  void show() const { draw_piece(engine.piece_column, engine.piece_row, kind, rotation, 1); }
  void erase() const { draw_piece(engine.piece_column, engine.piece_row, kind, rotation, 0); }

  // Unlike the player's lift, made at every level.
  void lift() {
    erase();
    if (fits(engine.piece_column, static_cast<int16_t>(engine.piece_row - 1), kind, rotation)) --engine.piece_row;
    show();
  }
  void shift(int16_t d) {
    erase();
    if (fits(static_cast<int16_t>(engine.piece_column + d), engine.piece_row, kind, rotation)) engine.piece_column += d;
    show();
  }
  void turn() {
    erase();
    if (engine.morph_on_rotate) {
      const auto k = static_cast<int16_t>(kind == 13 ? 2 : kind + 1);
      const auto r = static_cast<int16_t>(pc::random_number() % 4);
      if (fits(engine.piece_column, engine.piece_row, k, r)) {
        kind = k;
        rotation = r;
      }
    } else {
      const auto r = static_cast<int16_t>((rotation + 1) % 4);
      if (fits(engine.piece_column, engine.piece_row, kind, r)) rotation = r;
    }
    show();
  }
  // The piece leaves the screen at once and falls unseen, one row per pass, until it rests.
  void drop() const {
    engine.fall_delay = 0;
    erase();
    copy_rect_1_to_0(static_cast<int16_t>(2 * engine.piece_column - 2),
                     static_cast<int16_t>(12 * (engine.piece_row - 2)), 12, 84);
  }

  void make(int16_t code) {
    switch (code) {
      case MOVE_UP: lift(); break;
      case MOVE_LEFT: shift(-1); break;
      case MOVE_RIGHT: shift(+1); break;
      case MOVE_ROTATE: turn(); break;
      case MOVE_DROP: drop(); break;
      default: break;
    }
  }
};

// The viewer's answer during a repetition: Esc hides the demonstration behind the boss screen
// and it goes on; any other key, or the left button, ends it.
bool viewer_ends_demo() {
  if (pc::bios_key_waiting()) {
    const uint16_t key = pc::bios_read_key();
    if ((key & 0xFF) != (KEY_ESC & 0xFF)) return true;  // Esc is told by its character
    show_boss_screen();
    copy_page_0_to_1();
  }
  return program.mouse_present && left_button_down() != 0;
}

}  // namespace

int16_t demo_row_step(int16_t& kind, int16_t rotation) {
  DemoPiece p{kind, rotation};
  if (engine.fall_delay == 0) return p.rotation;  // dropped: no row steps until it rests
  p.show();
  if (engine.level == LAST_LEVEL) engine.fall_delay = pc::random_number() % 3 == 0 ? 2 : 1;
  if (kind == 1) engine.fall_delay = DOMINO_ROW_TICKS;
  computer.row_tick_stamp = read_tick_count();
  while (static_cast<uint16_t>(read_tick_count() - computer.row_tick_stamp) < engine.fall_delay) {
    draw_on_page(0);
    const int16_t code = choose_move(p.kind, p.rotation);
    if (viewer_ends_demo()) {
      program.abort_requested = 1;
      return p.rotation;
    }
    if (code == MOVE_NONE) continue;
    show_keys(code);
    p.make(code);
    if (code != MOVE_DROP) pc::delay_ms(KEY_HELD_MS);
    show_keys(0);
  }
  return p.rotation;
}

void run_demo_piece(int16_t kind, int16_t rotation) {
  engine.fall_delay = fall_delay_table[engine.level];
  engine.piece_row = WELL_TOP_ROW;
  draw_on_page(0);
  plan_placement(kind, rotation);
  for (bool first = true;; first = false) {
    if (!first) draw_piece(engine.piece_column, static_cast<int16_t>(engine.piece_row - 1), kind, rotation, 0);
    bool fits = piece_fits(engine.piece_column, engine.piece_row, kind, rotation) != 0;
    if (kind <= 1 && engine.piece_row == WELL_BOTTOM_ROW + 1) fits = false;
    if (!fits) break;
    rotation = demo_row_step(kind, rotation);
    ++engine.piece_row;
    if (program.abort_requested) return;
  }
  draw_piece(engine.piece_column, static_cast<int16_t>(engine.piece_row - 1), kind, rotation, 1);
  engine.piece_rotation = rotation;
  landing_sound();
  if (kind == 0) collapse_columns();
  clear_full_rows();
}
