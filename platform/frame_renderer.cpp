#include "platform/frame_renderer.h"

#include <array>
#include <cstring>

namespace pc {

namespace {

// Each byte of a plane, spread to one bit per pixel in the low bit of 8 bytes (leftmost pixel in
// the lowest byte): four lookups and shifts combine the planes of 8 pixels at once.
struct PlaneSpread {
  std::array<uint64_t, 256> table{};
  PlaneSpread() {
    for (unsigned v = 0; v < 256; ++v) {
      uint64_t spread = 0;
      for (unsigned bit = 0; bit < 8; ++bit)
        if (v & (0x80u >> bit)) spread |= uint64_t{1} << (8 * bit);
      table[v] = spread;
    }
  }
};
const PlaneSpread spread;

std::array<uint8_t, 256 * 14> make_placeholder_font() {
  std::array<uint8_t, 256 * 14> font{};
  for (int c = 0x21; c < 0x7F; ++c) {  // a hollow box for every printable character
    uint8_t* g = &font[static_cast<size_t>(c) * 14];
    g[2] = g[10] = 0x7C;
    for (int r = 3; r < 10; ++r) g[r] = 0x44;
  }
  return font;
}
const std::array<uint8_t, 256 * 14> placeholder_font = make_placeholder_font();
const uint8_t* current_text_font = placeholder_font.data();

void render_graphics(const EgaAdapter& adapter, uint32_t* out) {
  // Two neighbouring pixels at a time: a table of the 256 colour pairs as two RGB words.
  std::array<uint64_t, 256> pair_rgb{};
  for (size_t i = 0; i < 256; ++i) {
    pair_rgb[i] = static_cast<uint64_t>(ega_colour_rgb(adapter.palette()[i & 15])) |
                  static_cast<uint64_t>(ega_colour_rgb(adapter.palette()[i >> 4])) << 32;
  }
  const uint8_t* p0 = adapter.plane(0);
  const uint8_t* p1 = adapter.plane(1);
  const uint8_t* p2 = adapter.plane(2);
  const uint8_t* p3 = adapter.plane(3);
  uint16_t offset = adapter.start_address();
  for (int byte = 0; byte < 80 * 350; ++byte, ++offset) {  // offsets wrap within the 64 KiB planes
    const uint64_t colours = spread.table[p0[offset]] | spread.table[p1[offset]] << 1 |
                             spread.table[p2[offset]] << 2 | spread.table[p3[offset]] << 3;
    // Byte 2k now holds pixel 2k's colour in its low half and pixel 2k+1's in its high half.
    const uint64_t pairs = colours | colours >> 4;
    for (int k = 0; k < 4; ++k) {
      const uint64_t two = pair_rgb[(pairs >> (16 * k)) & 0xFF];
      std::memcpy(out, &two, sizeof two);
      out += 2;
    }
  }
}

void render_text(const EgaAdapter& adapter, const uint8_t* font, uint32_t* out) {
  std::array<uint32_t, 16> rgb{};
  for (size_t i = 0; i < 16; ++i) rgb[i] = ega_colour_rgb(adapter.palette()[i]);
  const uint8_t* cells = adapter.text();
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      const uint8_t ch = cells[(row * 80 + col) * 2];
      const uint8_t attr = cells[(row * 80 + col) * 2 + 1];
      // Attribute bit 7 is shown as a bright background; the program never sets it.
      const uint32_t fg = rgb[attr & 0x0F];
      const uint32_t bg = rgb[attr >> 4];
      const uint8_t* glyph = font + ch * 14;
      for (int line = 0; line < 14; ++line) {
        uint32_t* px = out + (row * 14 + line) * 640 + col * 8;
        const uint8_t bits = glyph[line];
        for (int bit = 0; bit < 8; ++bit) px[bit] = (bits & (0x80 >> bit)) ? fg : bg;
      }
    }
  }
}

}  // namespace

uint32_t ega_colour_rgb(uint8_t value) {
  auto channel = [value](int high_bit, int low_bit) -> uint32_t {
    return ((value >> high_bit) & 1u) * 0xAAu + ((value >> low_bit) & 1u) * 0x55u;
  };
  return 0xFF000000u | channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}

void render_frame(const EgaAdapter& adapter, const uint8_t* text_font, uint32_t* out) {
  if (adapter.mode() == VIDEO_MODE_TEXT) render_text(adapter, text_font, out);
  else render_graphics(adapter, out);
}

void set_text_mode_font(const uint8_t* font) { current_text_font = font ? font : placeholder_font.data(); }
const uint8_t* text_mode_font() { return current_text_font; }

}  // namespace pc
