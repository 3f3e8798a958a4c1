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
#include "engine/catalogue.h"
#include "engine/engine_state.h"
#include "engine/piece_controller.h"
#include "engine/well.h"
#include "machine/bios.h"
#include "machine/graphics_library.h"
#include "machine/runtime.h"

namespace {

constexpr uint32_t KEY_HELD_MS = 50;  // how long each key picture stays pressed
constexpr uint16_t DOMINO_ROW_TICKS = 10;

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

// The computer's move through the piece controller; its lift is made at every level.
void make_move(PieceController& p, int16_t code) {
  switch (code) {
    case MOVE_UP: p.lift(true); break;
    case MOVE_LEFT: p.shift(-1); break;
    case MOVE_RIGHT: p.shift(+1); break;
    case MOVE_ROTATE: p.turn(); break;
    case MOVE_DROP: p.drop(); break;
    default: break;
  }
}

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
  PieceController p{kind, rotation};
  if (engine.fall_delay == 0) return p.rotation;  // dropped: no row steps until it rests
  p.show();
  if (engine.level == MAX_LEVEL) engine.fall_delay = pc::random_number() % 3 == 0 ? 2 : 1;
  if (kind == DOMINO_KIND) engine.fall_delay = DOMINO_ROW_TICKS;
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
    make_move(p, code);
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
    if (kind <= DOMINO_KIND && engine.piece_row == WELL_BOTTOM_ROW + 1) fits = false;
    if (!fits) break;
    rotation = demo_row_step(kind, rotation);
    ++engine.piece_row;
    if (program.abort_requested) {
      engine.piece_rotation = rotation;  // left where it is, as it lies, for the trace
      return;
    }
  }
  land_piece(kind, rotation);
}
