#include "display/text.h"

#include <algorithm>
#include <cstring>

#include "display/pages.h"
#include "machine/graphics_library.h"
#include "machine/ports.h"

const uint8_t fill_patterns[FILL_PATTERN_COUNT][8] = {
    {0xEF, 0xEF, 0x00, 0xFE, 0xFE, 0xFE, 0x00, 0xEF},  // brick
    {0xFF, 0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF, 0xEE},  // sparse black dots
    {0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB},  // dense black dots
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  // checkerboard
    {0xFF, 0xFF, 0xFF, 0xE7, 0xFF, 0xFF, 0xFF, 0x00},  // tiles
    {0xFE, 0xA8, 0xD4, 0xA8, 0xD4, 0xA8, 0xD4, 0x00},  // hatching
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
};

namespace {

constexpr uint16_t TEXT_ROW_BYTES = BYTES_PER_LINE * TEXT_CELL_HEIGHT;  // 1120

// Holds the plane-3 bytes of the region being shaded: 14 lines of the whole screen width.
uint8_t shade_scratch[TEXT_ROW_BYTES];

// The string at `start`, one byte column per character, in write mode 2: the bit mask picks the
// glyph's pixels and the written value is the colour; the latches keep the others.
void draw_string(uint16_t start, const char* text, uint8_t fg, uint8_t bg) {
  pc::InterruptsOff cli;
  pc::gc_out(pc::GC_MODE, 2);
  pc::gc_out(pc::GC_BIT_MASK, 0xFF);
  const size_t length = std::strlen(text);
  if (length > 0) {
    if (bg <= 15) {
      for (uint16_t line = 0; line < TEXT_CELL_HEIGHT; ++line)
        for (size_t i = 0; i < length; ++i)
          pc::vram_write(static_cast<uint16_t>(start + line * BYTES_PER_LINE + i), bg);
    }
    for (size_t i = 0; i < length; ++i) {
      const uint8_t* glyph = font_8x14 + static_cast<uint8_t>(text[i]) * FONT_HEIGHT;
      auto address = static_cast<uint16_t>(start + i);
      for (int row = 0; row < FONT_HEIGHT; ++row) {
        pc::gc_out(pc::GC_BIT_MASK, glyph[row]);
        pc::vram_read(address);
        pc::vram_write(address, fg);
        address = static_cast<uint16_t>(address + BYTES_PER_LINE);
      }
    }
  }
  pc::gc_out(pc::GC_BIT_MASK, 0xFF);
  pc::gc_out(pc::GC_MODE, 0);
}

// One band of shade_rect that fits the scratch store.
void shade_band(uint16_t start, int16_t y, int16_t w, int16_t h) {
  pc::gc_out(pc::GC_MODE, 0);
  pc::gc_out(pc::GC_READ_MAP_SELECT, 3);
  for (int16_t line = 0; line < h; ++line)
    for (int16_t i = 0; i < w; ++i)
      shade_scratch[line * w + i] = pc::vram_read(static_cast<uint16_t>(start + line * BYTES_PER_LINE + i));

  // Black on the odd squares of the checkerboard, where plane 3 is clear (the dark colours).
  pc::seq_out(pc::SEQ_MAP_MASK, 0x0F);
  uint8_t pattern = (y & 1) == 0 ? 0xAA : 0x55;
  for (int16_t line = 0; line < h; ++line) {
    for (int16_t i = 0; i < w; ++i) {
      const auto address = static_cast<uint16_t>(start + line * BYTES_PER_LINE + i);
      pc::gc_out(pc::GC_BIT_MASK, static_cast<uint8_t>(~(shade_scratch[line * w + i] | pattern)));
      pc::vram_read(address);
      pc::vram_write(address, 0);
    }
    pattern = static_cast<uint8_t>(~pattern);
  }

  // Clearing plane 3 turns the bright colours into their dark halves.
  pc::gc_out(pc::GC_BIT_MASK, 0xFF);
  pc::seq_out(pc::SEQ_MAP_MASK, 0x08);
  for (int16_t line = 0; line < h; ++line)
    for (int16_t i = 0; i < w; ++i) pc::vram_write(static_cast<uint16_t>(start + line * BYTES_PER_LINE + i), 0);
  pc::seq_out(pc::SEQ_MAP_MASK, 0x0F);
}

// The outline and shadow of a box whose colour and fill the caller has set.
void frame_and_shadow(int left, int top, int right, int bottom) {
  gfx::bar3d(8 * left, 14 * top, 8 * (right + 1) - 1, 14 * (bottom + 1) - 1, 0, 0);
  const auto page = static_cast<uint8_t>(display.draw_page);
  shade_rect(static_cast<int16_t>(right + 1), static_cast<int16_t>(14 * top + 7), 1,
             static_cast<int16_t>(14 * (bottom - top + 1) - 1), page);
  shade_rect(static_cast<int16_t>(left + 1), static_cast<int16_t>(14 * (bottom + 1)),
             static_cast<int16_t>(right - left), 6, page);
}

}  // namespace

void draw_text(int16_t col, int16_t row, const char* text, uint8_t fg, uint8_t bg, uint8_t page) {
  draw_string(static_cast<uint16_t>(page_base(page) + row * TEXT_ROW_BYTES + col), text, fg, bg);
}

void draw_text_at(int16_t x, int16_t y, const char* text, uint8_t fg, uint8_t bg, uint8_t page) {
  draw_string(static_cast<uint16_t>(page_base(page) + y * BYTES_PER_LINE + x), text, fg, bg);
}

void put_text(int8_t col, int8_t row, const char* text, int8_t fg, int8_t bg) {
  if (bg > 15) {
    // Rows 0 to 10 of the cells and one pixel column past the last character.
    const int length = static_cast<int>(std::strlen(text));
    gfx::bar(8 * col, 14 * row, 8 * (col + length), 14 * row + 10);
  }
  draw_text(col, row, text, static_cast<uint8_t>(fg), static_cast<uint8_t>(bg),
            static_cast<uint8_t>(display.draw_page));
}

void put_text_lines(int8_t col, int8_t row, const char* const* lines, int8_t count, int8_t fg, int8_t fill_colour,
                    int8_t pattern) {
  gfx::setfillpattern(fill_patterns[pattern], fill_colour);
  for (int8_t i = 0; i < count; ++i) put_text(col, static_cast<int8_t>(row + i), lines[i], fg, 16);
}

void shade_rect(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t page) {
  if (w <= 0 || h <= 0) return;
  pc::InterruptsOff cli;
  // The scratch store holds 1120 bytes; a taller region is shaded in bands, which gives the
  // same picture because every pixel is shaded on its own.
  const auto band_lines = static_cast<int16_t>(std::max(1, static_cast<int>(sizeof shade_scratch) / w));
  for (int16_t done = 0; done < h; done = static_cast<int16_t>(done + band_lines)) {
    const auto line = static_cast<int16_t>(y + done);
    const auto lines = static_cast<int16_t>(std::min<int>(band_lines, h - done));
    shade_band(static_cast<uint16_t>(page_base(page) + line * BYTES_PER_LINE + x), line, w, lines);
  }
  pc::gc_out(pc::GC_ENABLE_SET_RESET, 0);
}

void draw_box(int8_t left, int8_t top, int8_t right, int8_t bottom, int8_t colour, int8_t fill_colour, int8_t pattern) {
  gfx::setcolor(colour);
  gfx::setfillpattern(fill_patterns[pattern], fill_colour);
  frame_and_shadow(left, top, right, bottom);
}

void draw_solid_box(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t colour, int16_t fill_colour) {
  gfx::setcolor(colour);
  gfx::setfillstyle(gfx::SOLID_FILL, fill_colour);
  frame_and_shadow(left, top, right, bottom);
}
