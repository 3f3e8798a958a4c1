#include "display/sprites.h"

#include "display/pages.h"
#include "machine/ports.h"

namespace {

constexpr uint8_t CODE_SKIP = 0x10;
constexpr uint8_t CODE_RUN = 0x81;  // 81h-FFh: a run of (code - 80h) pixels of the next byte's colour

constexpr int SCREEN_LINES = 350;
constexpr int SCREEN_PIXELS = 640;

// Walks the column-packed codes of a sprite: for each covered pixel calls paint(address, colour,
// pixel mask, visible), for each skip skip(count). A pixel above line 0, below line 349 or right
// of pixel 639 is not visible and must not be written (a figure lowered from above the screen,
// a mark near its right edge). The bit mask register holds the column's pixel mask while its
// codes are walked; next_column() is called at the top of every column after the first.
// Interrupt and mode handling is the caller's.
template <typename Paint, typename Skip, typename NextColumn>
void walk_sprite(int16_t x, int16_t y, const uint8_t* sprite, uint8_t page, Paint paint, Skip skip,
                 NextColumn next_column) {
  const uint8_t height = sprite[0];
  const uint8_t width = sprite[1];
  const uint8_t* code = sprite + 2;
  auto column_top = static_cast<uint16_t>(page_base(page) + y * BYTES_PER_LINE + x / 8);
  auto mask = static_cast<uint8_t>(0x80 >> (x % 8));
  for (uint8_t column = 0; column < width; ++column) {
    if (column > 0) next_column();
    pc::gc_out(pc::GC_BIT_MASK, mask);
    const bool column_visible = x + column < SCREEN_PIXELS;
    uint16_t address = column_top;
    int line = y;
    int left = height;
    auto paint_one = [&](uint8_t colour) {
      paint(address, colour, mask, column_visible && line >= 0 && line < SCREEN_LINES);
      address = static_cast<uint16_t>(address + BYTES_PER_LINE);
      ++line;
    };
    while (left > 0) {
      const uint8_t c = *code++;
      if (c == CODE_SKIP) {
        const uint8_t n = *code++;
        left -= n;
        line += n;
        address = static_cast<uint16_t>(address + BYTES_PER_LINE * n);
        skip(n);
      } else if (c >= CODE_RUN) {
        const int run = c - 0x80;
        const uint8_t colour = *code++;
        left -= run;
        for (int i = 0; i < run; ++i) paint_one(colour);
      } else {
        paint_one(static_cast<uint8_t>(c & 0x0F));
        --left;
      }
    }
    mask = static_cast<uint8_t>(mask >> 1);
    if (mask == 0) {
      mask = 0x80;
      ++column_top;
    }
  }
}

}  // namespace

void draw_sprite(int16_t x, int16_t y, const uint8_t* sprite, uint8_t page) {
  // Write mode 2: the written value's low nibble is the colour of the pixels under the bit mask;
  // the read before each write loads the latches, so the byte's other pixels keep their colours.
  pc::gc_out(pc::GC_MODE, 2);
  walk_sprite(
      x, y, sprite, page,
      [](uint16_t address, uint8_t colour, uint8_t, bool visible) {
        if (!visible) return;
        pc::vram_read(address);
        pc::vram_write(address, colour);
      },
      [](uint8_t) {}, [] {});
  pc::gc_out(pc::GC_MODE, 0);
  pc::gc_out(pc::GC_BIT_MASK, 0xFF);
}

void shade_sprite(int16_t x, int16_t y, const uint8_t* sprite, uint8_t page) {
  pc::InterruptsOff cli;
  pc::gc_out(pc::GC_MODE, 0);
  pc::gc_out(pc::GC_READ_MAP_SELECT, 3);
  // Dark colours are blackened on a checkerboard, by the parity of x + y of each pixel.
  bool column_odd = ((x + y) & 1) != 0;
  bool odd = column_odd;
  walk_sprite(
      x, y, sprite, page,
      [&](uint16_t address, uint8_t, uint8_t pixel_mask, bool visible) {
        if (visible) {
          const uint8_t plane3 = pc::vram_read(address);
          if (plane3 & pixel_mask) {
            pc::seq_out(pc::SEQ_MAP_MASK, 0x08);  // a bright colour becomes its dark counterpart
            pc::vram_write(address, 0);
          } else if (odd) {
            pc::seq_out(pc::SEQ_MAP_MASK, 0x0F);
            pc::vram_write(address, 0);
          }
        }
        odd = !odd;
      },
      [&](uint8_t n) {
        if (n & 1) odd = !odd;
      },
      [&] {
        column_odd = !column_odd;
        odd = column_odd;
      });
  pc::gc_out(pc::GC_MODE, 0);
  pc::gc_out(pc::GC_BIT_MASK, 0xFF);
  pc::seq_out(pc::SEQ_MAP_MASK, 0x0F);
}
