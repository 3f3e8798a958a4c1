/*
 * Makes each move by taking the piece off page 1, testing the new place there and painting the
 * piece back, moved or not. The erase has to come first, because the fit test reads page 1 and
 * would otherwise meet the piece's own blocks. The cell is shared engine state, so a landing
 * starts from where the last move left it.
 */
#include "engine/piece_controller.h"

#include "display/pages.h"
#include "engine/catalogue.h"
#include "engine/engine_state.h"
#include "engine/line_clearing.h"
#include "engine/special_pieces.h"
#include "engine/well.h"
#include "machine/runtime.h"
#include "sound/effects.h"

bool PieceController::fits(int16_t column, int16_t row) const { return piece_fits(column, row, kind, rotation) != 0; }
void PieceController::show() const { draw_piece(engine.piece_column, engine.piece_row, kind, rotation, 1); }
void PieceController::erase() const { draw_piece(engine.piece_column, engine.piece_row, kind, rotation, 0); }

void PieceController::shift(int16_t d) {
  erase();
  if (fits(static_cast<int16_t>(engine.piece_column + d), engine.piece_row)) engine.piece_column += d;
  show();
}

void PieceController::lift(bool at_every_level) {
  erase();
  if (fits(engine.piece_column, static_cast<int16_t>(engine.piece_row - 1)) &&
      (at_every_level || engine.level < MAX_LEVEL))
    --engine.piece_row;
  show();
}

void PieceController::step_lower() {
  erase();
  if (fits(engine.piece_column, static_cast<int16_t>(engine.piece_row + 1))) ++engine.piece_row;
  show();
}

void PieceController::turn() {
  erase();
  if (engine.morph_on_rotate) {
    const auto k = static_cast<int16_t>(kind == RANDOM_SHAPE_KIND ? FIRST_SHAPE_KIND : kind + 1);
    const auto r = static_cast<int16_t>(pc::random_number() % 4);
    // The new kind and rotation are tried as a pair and taken together or not at all.
    if (piece_fits(engine.piece_column, engine.piece_row, k, r)) {
      kind = k;
      rotation = r;
    }
  } else {
    const auto r = static_cast<int16_t>((rotation + 1) % 4);
    if (piece_fits(engine.piece_column, engine.piece_row, kind, r)) rotation = r;
  }
  show();
}

void PieceController::drop() const {
  engine.fall_delay = 0;
  erase();
  const PieceRect rect = piece_rect(engine.piece_column, engine.piece_row);
  copy_rect_1_to_0(rect.x, rect.y, rect.w, rect.h);
}

void land_piece(int16_t kind, int16_t rotation) {
  // If the piece failed to fit at row 21, it is painted at row 20.
  draw_piece(engine.piece_column, static_cast<int16_t>(engine.piece_row - 1), kind, rotation, 1);
  engine.piece_rotation = rotation;
  landing_sound();
  // The collapse changes page 0 alone, so it must precede the clearing, which copies page 0 over
  // page 1 before removing rows.
  if (kind == SINGLE_BLOCK_KIND) collapse_columns();
  clear_full_rows();
}
