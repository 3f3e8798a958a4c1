/*
 * Moves picture data between the two display pages, and between a page and ordinary memory. Copies
 * inside display memory use write mode 1, which still obeys the map mask, so they rely on all four
 * planes being enabled. The save and restore functions work in mode 0, one plane at a time. These
 * registers are shared, so each transfer runs with interrupts off, and mode 1 never outlasts a
 * copy.
 */
#include "display/pages.h"

#include "machine/ports.h"

DisplayState display;

namespace {

// Latch copy: in write mode 1 a read fills the four latches and a write stores them, so one
// byte moves eight pixels in all planes.
class LatchCopyMode {
 public:
  LatchCopyMode() { pc::gc_out(pc::GC_MODE, 1); }
  ~LatchCopyMode() { pc::gc_out(pc::GC_MODE, 0); }
  LatchCopyMode(const LatchCopyMode&) = delete;
  LatchCopyMode& operator=(const LatchCopyMode&) = delete;
};

// x counts bytes of eight pixels: base 0x8000, x 2, y 10 gives 0x8000 + 802 = 0x8322.
uint16_t address(uint16_t base, int16_t x, int16_t y) { return static_cast<uint16_t>(base + y * BYTES_PER_LINE + x); }

void copy_whole_page(uint16_t from, uint16_t to) {
  // Declared before the mode object and so destroyed after it: write mode 0 is back before this
  // guard ends.
  pc::InterruptsOff cli;
  LatchCopyMode mode;
  pc::vram_copy(from, to, PAGE_PLANE_BYTES);
}

// Lines top to bottom, bytes left to right; or, backwards, from the last byte of the last line.
void copy_rect(uint16_t src, uint16_t dst, int16_t w, int16_t h, bool backwards) {
  pc::InterruptsOff cli;
  if (w == 0 || h == 0) return;
  LatchCopyMode mode;
  if (!backwards) {
    for (int16_t line = 0; line < h; ++line) {
      if (w > 0) pc::vram_copy(src, dst, static_cast<uint16_t>(w));
      src = static_cast<uint16_t>(src + BYTES_PER_LINE);
      dst = static_cast<uint16_t>(dst + BYTES_PER_LINE);
    }
    return;
  }
  // Offset of the rectangle's last byte from its first: w 10, h 3 gives 2 * 80 + 9 = 169.
  const auto last = static_cast<uint16_t>((h - 1) * BYTES_PER_LINE + w - 1);
  src = static_cast<uint16_t>(src + last);
  dst = static_cast<uint16_t>(dst + last);
  for (int16_t line = 0; line < h; ++line) {
    // The line's bytes from its last one down.
    if (w > 0) {
      pc::vram_copy(static_cast<uint16_t>(src - (w - 1)), static_cast<uint16_t>(dst - (w - 1)),
                    static_cast<uint16_t>(w), true);
    }
    src = static_cast<uint16_t>(src - BYTES_PER_LINE);
    dst = static_cast<uint16_t>(dst - BYTES_PER_LINE);
  }
}

// Source and destination share a page and may overlap. Moving down one line makes dst = src + 80,
// so the copy runs from the bottom up; forwards, it would overwrite the second line before reading
// it.
void shift_rect(uint16_t base, int16_t sx, int16_t sy, int16_t w, int16_t h, int16_t dx, int16_t dy) {
  const uint16_t src = address(base, sx, sy);
  const uint16_t dst = address(base, dx, dy);
  // Copying away from the overlap keeps every source byte intact until it has been read.
  copy_rect(src, dst, w, h, src <= dst);
}

}  // namespace

void copy_page_0_to_1() { copy_whole_page(0, PAGE1_OFFSET); }
void copy_page_1_to_0() { copy_whole_page(PAGE1_OFFSET, 0); }

// x and w are in bytes, y and h in lines. Rectangles inside their pages cannot overlap here, so
// the forward order will do.
void copy_rect_0_to_1(int16_t x, int16_t y, int16_t w, int16_t h) {
  copy_rect(address(0, x, y), address(PAGE1_OFFSET, x, y), w, h, false);
}
void copy_rect_1_to_0(int16_t x, int16_t y, int16_t w, int16_t h) {
  copy_rect(address(PAGE1_OFFSET, x, y), address(0, x, y), w, h, false);
}
void move_rect_0_to_1(int16_t sx, int16_t sy, int16_t w, int16_t h, int16_t dx, int16_t dy) {
  copy_rect(address(0, sx, sy), address(PAGE1_OFFSET, dx, dy), w, h, false);
}
void move_rect_1_to_0(int16_t sx, int16_t sy, int16_t w, int16_t h, int16_t dx, int16_t dy) {
  copy_rect(address(PAGE1_OFFSET, sx, sy), address(0, dx, dy), w, h, false);
}
void shift_rect_0(int16_t sx, int16_t sy, int16_t w, int16_t h, int16_t dx, int16_t dy) {
  shift_rect(0, sx, sy, w, h, dx, dy);
}
void shift_rect_1(int16_t sx, int16_t sy, int16_t w, int16_t h, int16_t dx, int16_t dy) {
  shift_rect(PAGE1_OFFSET, sx, sy, w, h, dx, dy);
}

void save_page(uint8_t* store_a, uint8_t* store_b, uint8_t page) {
  pc::InterruptsOff cli;
  pc::gc_out(pc::GC_MODE, 0);
  const uint16_t base = page_base(page);
  // Each store holds two planes, 56000 bytes: planes 0 and 1 in store_a, 2 and 3 in store_b.
  // restore_page expects the same layout.
  uint8_t* stores[4] = {store_a, store_a + PAGE_PLANE_BYTES, store_b, store_b + PAGE_PLANE_BYTES};
  for (uint8_t plane = 0; plane < 4; ++plane) {
    pc::gc_out(pc::GC_READ_MAP_SELECT, plane);
    for (uint16_t i = 0; i < PAGE_PLANE_BYTES; ++i) stores[plane][i] = pc::vram_read(static_cast<uint16_t>(base + i));
  }
}

void restore_page(const uint8_t* store_a, const uint8_t* store_b, uint8_t page) {
  pc::InterruptsOff cli;
  pc::gc_out(pc::GC_MODE, 0);
  const uint16_t base = page_base(page);
  const uint8_t* stores[4] = {store_a, store_a + PAGE_PLANE_BYTES, store_b, store_b + PAGE_PLANE_BYTES};
  for (uint8_t plane = 0; plane < 4; ++plane) {
    pc::seq_out(pc::SEQ_MAP_MASK, static_cast<uint8_t>(1u << plane));
    for (uint16_t i = 0; i < PAGE_PLANE_BYTES; ++i) pc::vram_write(static_cast<uint16_t>(base + i), stores[plane][i]);
  }
  // The loop ends with only plane 3 enabled; without this, later latch copies would change that
  // plane alone.
  pc::seq_out(pc::SEQ_MAP_MASK, 0xFF);
}

// The record needs saved_rect_size(w, h) bytes: w 2, h 3 takes 4 + 4 * 6 = 28.
void save_rect(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t* record, uint8_t page) {
  pc::InterruptsOff cli;
  pc::gc_out(pc::GC_MODE, 0);
  record[0] = static_cast<uint8_t>(w & 0xFF);
  record[1] = static_cast<uint8_t>((w >> 8) & 0xFF);
  record[2] = static_cast<uint8_t>(h & 0xFF);
  record[3] = static_cast<uint8_t>((h >> 8) & 0xFF);
  uint8_t* out = record + 4;
  const uint16_t start = address(page_base(page), x, y);
  for (uint8_t plane = 0; plane < 4; ++plane) {
    pc::gc_out(pc::GC_READ_MAP_SELECT, plane);
    for (int16_t line = 0; line < h; ++line)
      for (int16_t i = 0; i < w; ++i) *out++ = pc::vram_read(static_cast<uint16_t>(start + line * BYTES_PER_LINE + i));
  }
}

// The size comes from the record, so the rectangle may go back at another place or on the other
// page.
void restore_rect(int16_t x, int16_t y, const uint8_t* record, uint8_t page) {
  pc::InterruptsOff cli;
  pc::gc_out(pc::GC_MODE, 0);
  const int w = record[0] | record[1] << 8;
  const int h = record[2] | record[3] << 8;
  const uint8_t* in = record + 4;
  const uint16_t start = address(page_base(page), x, y);
  for (uint8_t plane = 0; plane < 4; ++plane) {
    pc::seq_out(pc::SEQ_MAP_MASK, static_cast<uint8_t>(1u << plane));
    for (int line = 0; line < h; ++line)
      for (int i = 0; i < w; ++i) pc::vram_write(static_cast<uint16_t>(start + line * BYTES_PER_LINE + i), *in++);
  }
  pc::seq_out(pc::SEQ_MAP_MASK, 0x0F);
}

void wait_vertical_retrace() {
  {
    pc::InterruptsOff cli;
    // Bit 3 is set during vertical retrace. Waiting out one already under way first makes the
    // function return at the start of a retrace, not somewhere inside it.
    while (pc::port_in(0x3DA) & 0x08) {}
    while (!(pc::port_in(0x3DA) & 0x08)) {}
  }
}
