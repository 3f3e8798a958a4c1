// Stands in for the demonstration game: the drawer opens and closes at once, without its
// animation and key pictures, and the computer's piece falls like a person's.
#include "computer/demo_game.h"

#include "display/pages.h"
#include "display/pictures.h"
#include "display/stored_pictures.h"
#include "engine/falling_piece.h"

namespace {
// The panel area of the drawer: byte column 14, lines 298 to 349.
constexpr int16_t PANEL_X = 14, PANEL_Y = 298, PANEL_W = 52, PANEL_H = 350 - PANEL_Y;
}  // namespace

void open_key_panel() { copy_rect_1_to_0(PANEL_X, PANEL_Y, PANEL_W, PANEL_H); }
void close_key_panel() {
  pcx_show(panel_lid_picture, 20000, 104, 292, 1);
  copy_rect_1_to_0(PANEL_X, PANEL_Y, PANEL_W, PANEL_H);
}
void draw_key_illustration(int16_t, int16_t, int16_t) {}
void run_demo_piece(int16_t kind, int16_t rotation) { fall_piece(kind, rotation); }
