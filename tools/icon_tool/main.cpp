// icon_tool: the desktop icons, made from a sprite source (the emblem).
//
//   icon_tool SPRITE.png OUT_DIR SIZE...
//
// Writes OUT_DIR/SIZE.png for every SIZE: a square RGBA picture with the sprite centred in the
// standard EGA colours, as it looks on a 4:3 screen (each of its pixels 48/35 times as tall as
// wide). Every output pixel averages 8 x 8 samples of the sprite, so small icons keep the shape
// and large ones keep hard pixel edges with a one-pixel soft border.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "indexed_png.h"
#include "sprite_encoder.h"

namespace {

constexpr double PIXEL_ASPECT = 48.0 / 35.0;  // height of an EGA 640x350 pixel shown at 4:3
constexpr double MARGIN = 1.0 / 16.0;         // of the icon's side, on each side
constexpr int SAMPLES = 8;                    // per output pixel and direction

std::vector<uint8_t> render_icon(const IndexedPicture& sprite, int size) {
  const double shown_w = sprite.width;
  const double shown_h = sprite.height * PIXEL_ASPECT;
  const double scale = size * (1.0 - 2 * MARGIN) / std::max(shown_w, shown_h);
  const double left = (size - shown_w * scale) / 2;
  const double top = (size - shown_h * scale) / 2;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0, a = 0;  // premultiplied sums
      for (int sy = 0; sy < SAMPLES; ++sy) {
        for (int sx = 0; sx < SAMPLES; ++sx) {
          const double px = (x + (sx + 0.5) / SAMPLES - left) / scale;
          const double py = (y + (sy + 0.5) / SAMPLES - top) / scale / PIXEL_ASPECT;
          if (px < 0 || py < 0 || px >= sprite.width || py >= sprite.height) continue;
          const uint8_t c = sprite.at(static_cast<int>(px), static_cast<int>(py));
          if (c == SPRITE_TRANSPARENT) continue;
          r += STANDARD_EGA_RGB[c][0];
          g += STANDARD_EGA_RGB[c][1];
          b += STANDARD_EGA_RGB[c][2];
          a += 1;
        }
      }
      uint8_t* out = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      if (a == 0) continue;
      out[0] = static_cast<uint8_t>(r / a + 0.5);
      out[1] = static_cast<uint8_t>(g / a + 0.5);
      out[2] = static_cast<uint8_t>(b / a + 0.5);
      out[3] = static_cast<uint8_t>(a * 255 / (SAMPLES * SAMPLES) + 0.5);
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: icon_tool SPRITE.png OUT_DIR SIZE...\n");
    return 2;
  }
  IndexedPicture sprite;
  std::string error;
  if (!read_sprite_png(argv[1], sprite, error)) {
    std::fprintf(stderr, "icon_tool: %s\n", error.c_str());
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "icon_tool: size %s is not from 16 to 1024\n", argv[i]);
      return 2;
    }
    const std::string path = std::string(argv[2]) + "/" + std::to_string(size) + ".png";
    if (!write_rgba_png(path, size, size, render_icon(sprite, size), error)) {
      std::fprintf(stderr, "icon_tool: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
