// Indexed (palette) PNG pictures whose pixel index is an EGA colour number, 0 to 15.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width x height colour numbers, top row first

  uint8_t at(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// The palette indexes of any palette PNG, with the alpha of each palette entry (255 where tRNS
// says nothing). False with a message if the file cannot be read, is not a palette PNG, or is
// larger than max_side in either direction.
struct PaletteIndexes {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  int palette_size = 0;
  std::vector<uint8_t> alpha;
};
// `size_rule` completes the message for a picture that is too large ("is WxH, <size_rule>").
bool read_palette_indexes(const std::string& path, int max_side, const std::string& size_rule, PaletteIndexes& raw,
                          std::string& error);

// Reads an indexed PNG. Returns false with a message in `error` if the file cannot be read, is
// not a palette PNG, or has a pixel index above 15.
bool read_indexed_png(const std::string& path, IndexedPicture& picture, std::string& error);

// Writes the picture as an 8-bit indexed PNG with the given palette (16 RGB colours).
bool write_indexed_png(const std::string& path, const IndexedPicture& picture, const uint8_t (&palette_rgb)[16][3],
                       std::string& error);

// Writes 8-bit RGBA pixels (R, G, B, A bytes, top row first) as a PNG.
bool write_rgba_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                    std::string& error);

// The 16 colours of the standard EGA palette as RGB.
extern const uint8_t STANDARD_EGA_RGB[16][3];
