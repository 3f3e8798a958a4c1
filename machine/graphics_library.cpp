/*
 * Draws lines, bars and images into one of two 640x350 pages of the emulated EGA's memory. The
 * calls share one drawing state: setters change it, and drawing calls read it when they run.
 * Outlines, fills and the combining image modes go pixel by pixel through one clipping routine,
 * while copy-mode images write whole plane bytes and do their own clipping. The adapter is looked
 * up through the installed machine on each use, so a machine must be installed before anything
 * draws.
 */
#include "machine/graphics_library.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "machine/bios.h"
#include "machine/machine.h"

namespace gfx {

namespace {

constexpr int WIDTH = pc::SCREEN_WIDTH;
constexpr int HEIGHT = pc::SCREEN_HEIGHT;
constexpr uint8_t SOLID_PATTERN[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The member initialisers are the start state, so assigning a fresh LibraryState is the whole
// reset; a new field needs its default here.
struct LibraryState {
  int active_page = 0;
  int colour = 15;
  int fill_style = SOLID_FILL;
  int fill_colour = 15;
  uint8_t user_pattern[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
};
LibraryState lib;

pc::EgaAdapter& adapter() { return pc::machine().adapter(); }
// Looked up on each access, so a page change affects the next pixel drawn or read. The shown page
// plays no part.
uint16_t active_base() { return lib.active_page ? pc::GRAPHICS_PAGE1_OFFSET : uint16_t{0}; }
bool on_screen(int x, int y) { return x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT; }

// Any style but USER_FILL gives the solid pattern, EMPTY_FILL included, so bar() tests for empty
// before calling this.
const uint8_t* fill_pattern() {
  if (lib.fill_style == USER_FILL) return lib.user_pattern;
  return SOLID_PATTERN;  // the program uses solid and user fills only
}

// Clips each pixel, so callers may pass coordinates off the screen. Colours wrap to 0..15.
void plot(int x, int y, int colour) {
  if (on_screen(x, y)) adapter().set_pixel(active_base(), x, y, static_cast<uint8_t>(colour & 15));
}

int bytes_per_plane_line(int width) { return (width + 7) / 8; }

// putimage in copy mode, a whole display byte of a plane at a time: each image line is shifted
// to the picture's bit position through a two-byte window, and only the edge bytes are merged
// with what is there.
void put_copy(int left, int top, int w, int h, int bpl, const uint8_t* rows) {
  const int x0 = std::max(left, 0);
  const int x1 = std::min(left + w, WIDTH) - 1;
  if (x0 > x1) return;
  const int b0 = x0 / 8;
  const int b1 = x1 / 8;
  const int from = 8 * b0 - left;    // image pixel at the first byte's left edge (may be < 0)
  const int shift = from & 7;        // the same for every byte of the line
  const int first_byte = from >> 3;  // arithmetic shift: -1 when the image starts inside
  // The masks keep neighbouring pixels in the edge bytes. With left 10 and w 8, x runs 10..17:
  // byte 1 gets mask 3Fh and byte 2 gets C0h.
  const auto first_mask = static_cast<uint8_t>(0xFFu >> (x0 - 8 * b0));
  const auto last_mask = static_cast<uint8_t>(0xFFu << (7 - (x1 - 8 * b1)));
  // Bytes b0 < b < b1 whose two source bytes both lie inside the line need neither a mask nor a
  // bounds test.
  const int inner_first = std::max(b0 + 1, b0 - first_byte);
  // Source byte j + 1 must not pass bpl - 1; with j = first_byte + (b - b0) that gives this limit.
  const int inner_last = std::min(b1 - 1, b0 - first_byte + bpl - 2);
  pc::EgaAdapter& a = adapter();
  for (int y = std::max(0, -top); y < h && top + y < HEIGHT; ++y) {
    const auto line_start = static_cast<uint16_t>(active_base() + (top + y) * (WIDTH / 8));
    for (int p = 0; p < 4; ++p) {
      const uint8_t* line = rows + static_cast<ptrdiff_t>(y) * 4 * bpl + p * bpl;
      auto byte = [&](int i) -> unsigned { return i >= 0 && i < bpl ? line[i] : 0u; };
      // The display byte b takes the image's bits from source bytes j and j + 1 through the window.
      auto bits_at = [&](int b) {
        // With left 10, from is -2, so shift is 6 and first_byte -1. Display byte 1 then takes 0
        // and line[0], which comes out as line[0] >> 2, putting image pixel 0 at x = 10.
        const int j = first_byte + (b - b0);
        return static_cast<uint8_t>(((byte(j) << 8 | byte(j + 1)) << shift) >> 8);
      };
      uint8_t* out = a.plane_bytes(p, line_start, WIDTH / 8) + line_start;
      auto merge = [&](int b, uint8_t mask) {
        const uint8_t bits = bits_at(b);
        out[b] = mask == 0xFF ? bits : static_cast<uint8_t>((out[b] & ~mask) | (bits & mask));
      };
      // An image within a single display byte needs both masks at once, and has no separate last
      // byte to merge.
      merge(b0, b0 == b1 ? static_cast<uint8_t>(first_mask & last_mask) : first_mask);
      if (b1 == b0) continue;
      int b = b0 + 1;
      for (; b < b1 && b < inner_first; ++b) out[b] = bits_at(b);
      for (; b <= inner_last; ++b) {
        const uint8_t* j = line + first_byte + (b - b0);
        out[b] = static_cast<uint8_t>(((unsigned{j[0]} << 8 | j[1]) << shift) >> 8);
      }
      for (; b < b1; ++b) out[b] = bits_at(b);
      merge(b1, last_mask);
    }
  }
}

}  // namespace

void initgraph() {
  pc::bios_set_video_mode(pc::VIDEO_MODE_EGA_HIGH);
  // Also discards a user pattern and the active page left from earlier drawing.
  lib = LibraryState{};
  setvisualpage(0);
}

// Touches neither the video mode nor the shown page, which is held by the adapter and not in lib.
void reset_library() { lib = LibraryState{}; }

void closegraph() { pc::bios_set_video_mode(pc::VIDEO_MODE_TEXT); }

void setactivepage(int page) { lib.active_page = page & 1; }
void setvisualpage(int page) { adapter().set_start_address((page & 1) ? pc::GRAPHICS_PAGE1_OFFSET : uint16_t{0}); }
int getactivepage() { return lib.active_page; }

void setcolor(int colour) { lib.colour = colour & 15; }
void setfillstyle(int pattern, int colour) {
  lib.fill_style = pattern;
  lib.fill_colour = colour & 15;
}
// Copies the eight bytes, so the caller may reuse its array afterwards.
void setfillpattern(const uint8_t* pattern8, int colour) {
  std::memcpy(lib.user_pattern, pattern8, 8);
  lib.fill_style = USER_FILL;
  lib.fill_colour = colour & 15;
}

void bar(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // Clipping follows the swaps; a bar wholly off the screen ends up with left > right or top >
  // bottom and draws nothing.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, WIDTH - 1);
  bottom = std::min(bottom, HEIGHT - 1);
  const uint8_t* pattern = lib.fill_style == EMPTY_FILL ? nullptr : fill_pattern();
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      // Patterns are anchored to the screen, so neighbouring bars join seamlessly.
      const bool set = pattern != nullptr && (pattern[y & 7] & (0x80 >> (x & 7))) != 0;
      // Clear pattern bits are painted colour 0, not left transparent. Pattern row AAh colours
      // even x and blanks odd x.
      plot(x, y, set ? lib.fill_colour : 0);
    }
  }
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
  bar(left, top, right, bottom);
  // The front face is always outlined; depth and top only add the receding edges.
  line(left, top, right, top);
  line(left, bottom, right, bottom);
  line(left, top, left, bottom);
  line(right, top, right, bottom);
  if (depth <= 0) return;
  // The depth runs right and up equally: corner (100, 80) with depth 10 recedes to (110, 70).
  line(right, bottom, right + depth, bottom - depth);
  line(right + depth, bottom - depth, right + depth, top - depth);
  if (topflag) {
    line(right, top, right + depth, top - depth);
    line(left, top, left + depth, top - depth);
    line(left + depth, top - depth, right + depth, top - depth);
  }
}

// Bresenham's algorithm with both ends included; dy is kept negative so one error term serves all
// directions. From (0,0) to (3,1), err starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
void line(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    plot(x1, y1, lib.colour);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

// Off-screen pixels read as 0, the same as colour 0, and getimage() stores them that way.
unsigned getpixel(int x, int y) {
  if (!on_screen(x, y)) return 0;
  return adapter().pixel(active_base(), x, y);
}

void setpalette(int index, int colour) {
  pc::bios_set_palette_register(static_cast<uint8_t>(index), static_cast<uint8_t>(colour));
}

// A 10x3 rectangle needs 2 bytes per plane line: 4 + 3 * 4 * 2 = 28.
unsigned imagesize(int left, int top, int right, int bottom) {
  const int w = std::abs(right - left) + 1;
  const int h = std::abs(bottom - top) + 1;
  return IMAGE_HEADER_BYTES + static_cast<unsigned>(h * 4 * bytes_per_plane_line(w));
}

// The caller owns the buffer, which must hold at least imagesize() bytes for the same corners.
void getimage(int left, int top, int right, int bottom, void* buffer) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const int w = right - left + 1;
  const int h = bottom - top + 1;
  auto* out = static_cast<uint8_t*>(buffer);
  out[0] = static_cast<uint8_t>((w - 1) & 0xFF);
  out[1] = static_cast<uint8_t>((w - 1) >> 8);
  out[2] = static_cast<uint8_t>((h - 1) & 0xFF);
  out[3] = static_cast<uint8_t>((h - 1) >> 8);
  uint8_t* p = out + IMAGE_HEADER_BYTES;
  const int bpl = bytes_per_plane_line(w);
  for (int y = 0; y < h; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      // Only set bits are ORed in below, so old buffer contents must go first; this also zeroes
      // the padding bits.
      std::memset(p, 0, static_cast<size_t>(bpl));
      for (int x = 0; x < w; ++x) {
        const unsigned c = getpixel(left + x, top + y);
        if (c & (1u << plane)) p[x / 8] = static_cast<uint8_t>(p[x / 8] | (0x80 >> (x & 7)));
      }
      p += bpl;
    }
  }
}

// The size comes from the image header alone, so the data must match it. Modes other than COPY_PUT
// read each screen pixel, combine and plot it.
void putimage(int left, int top, const void* image, int op) {
  const auto* in = static_cast<const uint8_t*>(image);
  const int w = (in[0] | in[1] << 8) + 1;
  const int h = (in[2] | in[3] << 8) + 1;
  const int bpl = bytes_per_plane_line(w);
  const uint8_t* rows = in + IMAGE_HEADER_BYTES;
  if (op == COPY_PUT) {
    put_copy(left, top, w, h, bpl, rows);
    return;
  }
  for (int y = 0; y < h; ++y) {
    const uint8_t* line_planes = rows + static_cast<ptrdiff_t>(y) * 4 * bpl;
    for (int x = 0; x < w; ++x) {
      if (!on_screen(left + x, top + y)) continue;
      // Gathers one bit per plane into a colour: bits set in planes 0 and 2 give 5.
      unsigned c = 0;
      for (int plane = 0; plane < 4; ++plane)
        if (line_planes[plane * bpl + x / 8] & (0x80 >> (x & 7))) c |= 1u << plane;
      const unsigned old = getpixel(left + x, top + y);
      switch (op) {
        case XOR_PUT: c ^= old; break;
        case OR_PUT: c |= old; break;
        case AND_PUT: c &= old; break;
        // Inverts the image's colour and ignores the screen's: 5 becomes 10.
        case NOT_PUT: c = ~c & 15u; break;
        default: break;
      }
      plot(left + x, top + y, static_cast<int>(c));
    }
  }
}

}  // namespace gfx
