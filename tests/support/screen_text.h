// Text read back off the screen's pixels: each 8x14 cell matched against the glyphs of the
// program's font, so that a test states what the screen shows without drawing it itself.
#pragma once
#include <cstdint>
#include <string>

#include "display/font.h"

namespace test {

// `count` cells of 8x14 pixels from pixel (x, y) rightwards as text, for text drawn in colour
// `fg` over what `behind(x, y)` gives (a solid background or the picture beneath
// transparent text). A cell that shows no glyph exactly reads as '?'. Printable ASCII wins over
// the font's other codes that look the same (a blank is a space).
template <typename Pixel, typename Behind>
std::string read_text(const Pixel& pixel, const Behind& behind, int x, int y, int count, uint8_t fg) {
  const auto shows = [&](int code, int x0) {
    for (int line = 0; line < FONT_HEIGHT; ++line) {
      const uint8_t bits = font_8x14[code * FONT_HEIGHT + line];
      for (int dot = 0; dot < 8; ++dot) {
        const uint8_t expected = (bits & (0x80 >> dot)) != 0 ? fg : behind(x0 + dot, y + line);
        if (pixel(x0 + dot, y + line) != expected) return false;
      }
    }
    return true;
  };
  std::string text;
  for (int i = 0; i < count; ++i) {
    const int x0 = x + 8 * i;
    int found = -1;
    for (int n = 0; n < 256 && found < 0; ++n) {
      const int code = (n + ' ') % 256;  // from the space on, wrapping round to 0-31
      if (shows(code, x0)) found = code;
    }
    text += found < 0 ? '?' : static_cast<char>(found);
  }
  return text;
}

}  // namespace test
