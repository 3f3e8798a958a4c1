/*
 * Stores character and attribute bytes straight into the 80x25 text page. Frames and fills go cell
 * by cell through put_text_cell, which drops what falls off the screen, and shading makes the same
 * test, so a box may overlap an edge. Texts run by linear index instead. Nothing is kept between
 * calls and later drawing overwrites earlier, so a box has to be filled before its frame and text.
 */
#include "boss/text_cells.h"

#include "machine/bios.h"

namespace {

constexpr uint8_t SHADOW_ATTRIBUTE = 0x07;

constexpr uint8_t FRAME_TOP_LEFT = 201, FRAME_HORIZONTAL = 205, FRAME_TOP_RIGHT = 187, FRAME_VERTICAL = 186,
                  FRAME_BOTTOM_LEFT = 200, FRAME_BOTTOM_RIGHT = 188;

bool on_screen(int column, int row) {
  return column >= 0 && column < pc::TEXT_COLUMNS && row >= 0 && row < pc::TEXT_ROWS;
}

// Makes no range check, so callers test on_screen first. Column 2 of row 1 is byte (80 + 2) * 2 =
// 164.
uint8_t* cell(int column, int row) { return pc::text_memory() + (row * pc::TEXT_COLUMNS + column) * 2; }

bool is_colour_escape(uint8_t b) { return b >= 1 && b <= 15 && b != 8; }

}  // namespace

void put_text_cell(int16_t column, int16_t row, uint8_t character, uint8_t attribute) {
  if (!on_screen(column, row)) return;
  uint8_t* c = cell(column, row);
  c[0] = character;
  c[1] = attribute;
}

void write_text_cells(int16_t column, int16_t row, const char* text, uint8_t fg, uint8_t bg) {
  uint8_t attribute = text_attribute(fg, bg);
  // Text memory is linear: a text longer than its row goes on in the next one, as on the card.
  int index = row * pc::TEXT_COLUMNS + column;
  constexpr int CELLS = pc::TEXT_COLUMNS * pc::TEXT_ROWS;
  // A start before the page writes nothing, even if the text is long enough to reach it.
  for (const char* p = text; *p != 0 && index >= 0 && index < CELLS; ++p, ++index) {
    auto b = static_cast<uint8_t>(*p);
    if (is_colour_escape(b)) {
      // The background stays: with bg 1, escape 12 gives 1 * 16 + 14 = 30, yellow on blue.
      attribute = text_attribute(static_cast<uint8_t>(b + 2), bg);
      // Without this stop, an escape at the very end would let the loop step over the terminating
      // zero.
      if (p[1] == 0) break;
      b = static_cast<uint8_t>(*++p);
    }
    uint8_t* c = pc::text_memory() + index * 2;
    c[0] = b;
    c[1] = attribute;
  }
}

void write_text_cell_lines(int16_t column, int16_t row, const char* const* lines, int16_t count, uint8_t fg,
                           uint8_t bg) {
  for (int16_t i = 0; i < count; ++i) write_text_cells(column, static_cast<int16_t>(row + i), lines[i], fg, bg);
}

void draw_double_frame(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t fg, uint8_t bg) {
  const uint8_t a = text_attribute(fg, bg);
  put_text_cell(left, top, FRAME_TOP_LEFT, a);
  put_text_cell(right, top, FRAME_TOP_RIGHT, a);
  put_text_cell(left, bottom, FRAME_BOTTOM_LEFT, a);
  put_text_cell(right, bottom, FRAME_BOTTOM_RIGHT, a);
  for (int16_t c = static_cast<int16_t>(left + 1); c < right; ++c) {
    put_text_cell(c, top, FRAME_HORIZONTAL, a);
    put_text_cell(c, bottom, FRAME_HORIZONTAL, a);
  }
  for (int16_t r = static_cast<int16_t>(top + 1); r < bottom; ++r) {
    put_text_cell(left, r, FRAME_VERTICAL, a);
    put_text_cell(right, r, FRAME_VERTICAL, a);
  }
}

void fill_box_with_shadow(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t fg, uint8_t bg) {
  const uint8_t a = text_attribute(fg, bg);
  for (int16_t r = top; r <= bottom; ++r)
    for (int16_t c = left; c <= right; ++c) put_text_cell(c, r, 0, a);
  // A box over columns 10-20 and rows 5-8 gets columns 21 and 22 shaded in rows 6 to 9.
  for (int16_t r = static_cast<int16_t>(top + 1); r <= bottom + 1; ++r)
    shade_cells(static_cast<int16_t>(right + 1), r, 2);
  // For the same box, 11 cells from column 12 to 22 in row 9; the two shaded twice just get the
  // same attribute again.
  shade_cells(static_cast<int16_t>(left + 2), static_cast<int16_t>(bottom + 1), static_cast<int16_t>(right - left + 1));
}

void shade_cells(int16_t column, int16_t row, int16_t count) {
  for (int16_t i = 0; i < count; ++i) {
    const int c = column + i;
    if (on_screen(c, row)) cell(c, row)[1] = SHADOW_ATTRIBUTE;
  }
}
