#include "display/blocks.h"

#include <array>
#include <cstddef>

#include "display/block_pattern_table.h"
#include "display/pages.h"
#include "machine/ports.h"

namespace {

constexpr int BLOCK_ROWS = 12;

constexpr uint8_t colour_digit(char c) { return static_cast<uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10); }

// Colour of pixel (x, y) of a pattern; the right column and the bottom row are the black grid.
constexpr uint8_t picture_colour(int pattern, int x, int y) {
  if (x >= BLOCK_PICTURE_COLUMNS || y >= BLOCK_PICTURE_ROWS) return 0;
  return colour_digit(block_pattern_pictures[pattern][y][x]);
}

// Each row is eight bytes: planes 3, 2, 1, 0, each as pixels 0-7 then 8-15, bit 7 leftmost.
constexpr std::array<uint8_t, BLOCK_PATTERN_STRIDE * BLOCK_PATTERN_COUNT> pack_patterns() {
  std::array<uint8_t, BLOCK_PATTERN_STRIDE * BLOCK_PATTERN_COUNT> out{};
  for (int p = 0; p < BLOCK_PATTERN_COUNT; ++p) {
    for (int y = 0; y < BLOCK_ROWS; ++y) {
      for (int plane = 3; plane >= 0; --plane) {
        for (int half = 0; half < 2; ++half) {
          uint8_t bits = 0;
          for (int bit = 0; bit < 8; ++bit) {
            if ((picture_colour(p, half * 8 + bit, y) >> plane) & 1) bits = static_cast<uint8_t>(bits | (0x80 >> bit));
          }
          out[static_cast<size_t>(p * BLOCK_PATTERN_STRIDE + y * 8 + (3 - plane) * 2 + half)] = bits;
        }
      }
    }
  }
  return out;
}

constexpr auto packed_patterns = pack_patterns();

}  // namespace

const uint8_t* const block_patterns = packed_patterns.data();

void draw_block(int16_t x, int16_t y, const uint8_t* pattern) {
  pc::InterruptsOff cli;
  const auto first =
      static_cast<uint16_t>(page_base(static_cast<uint8_t>(display.draw_page)) + y * BYTES_PER_LINE + x / 8);
  // A plane at a time (planes 3 to 0, as the pattern's rows hold them): the map mask is set four
  // times a block rather than at every line.
  for (int plane = 0; plane < 4; ++plane) {
    pc::seq_out(pc::SEQ_MAP_MASK, static_cast<uint8_t>(8 >> plane));
    auto address = first;
    for (int row = 0; row < BLOCK_ROWS; ++row) {
      const uint8_t* bytes = pattern + row * 8 + plane * 2;
      pc::vram_write(address, bytes[0]);
      pc::vram_write(static_cast<uint16_t>(address + 1), bytes[1]);
      address = static_cast<uint16_t>(address + BYTES_PER_LINE);
    }
  }
  pc::seq_out(pc::SEQ_MAP_MASK, 0x0F);
}
