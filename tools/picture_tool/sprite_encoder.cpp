/*
 * Loads a sprite from a palette picture and packs it column by column. Loading maps every accepted
 * index above 15 to one transparent value, so the encoder can find gaps and colour runs with the
 * same comparison.
 */
#include "sprite_encoder.h"

#include "indexed_png.h"

namespace {

constexpr uint8_t CODE_SKIP = 0x10;
constexpr uint8_t CODE_RUN = 0x80;  // plus the run's length
constexpr int LONGEST_SKIP = 255;
constexpr int LONGEST_RUN = 127;

// A gap of 300 becomes 10h FFh 10h 2Dh, that is 255 and 45; length 0 writes nothing.
void put_skip(std::vector<uint8_t>& out, int length) {
  for (; length > 0; length -= LONGEST_SKIP) {
    out.push_back(CODE_SKIP);
    out.push_back(static_cast<uint8_t>(length < LONGEST_SKIP ? length : LONGEST_SKIP));
  }
}

// The colour must be below 10h, or a lone pixel would read as a skip or run code. A run of 128
// splits into 127 and 1, and the last pixel goes out bare.
void put_run(std::vector<uint8_t>& out, int length, uint8_t colour) {
  for (; length > 0; length -= LONGEST_RUN) {
    const int part = length < LONGEST_RUN ? length : LONGEST_RUN;
    if (part == 1) {
      out.push_back(colour);  // a lone pixel: one byte instead of two
    } else {
      out.push_back(static_cast<uint8_t>(CODE_RUN + part));
      out.push_back(colour);
    }
  }
}

}  // namespace

bool read_sprite_png(const std::string& path, IndexedPicture& sprite, std::string& error) {
  PaletteIndexes raw;
  if (!read_palette_indexes(path, SPRITE_MAX_SIDE, "a sprite is 1x1 to 255x255", raw, error)) return false;
  for (int i = 0; i < 16 && i < raw.palette_size; ++i) {
    if (raw.alpha[static_cast<size_t>(i)] != 255) {
      error = path + ": palette index " + std::to_string(i) +
              " is an EGA colour and must be opaque; mark transparent pixels with index 16, transparent in tRNS";
      return false;
    }
  }
  sprite.width = raw.width;
  sprite.height = raw.height;
  sprite.pixels.resize(raw.pixels.size());
  for (size_t i = 0; i < raw.pixels.size(); ++i) {
    const uint8_t index = raw.pixels[i];
    const std::string where = "pixel (" + std::to_string(i % static_cast<size_t>(raw.width)) + "," +
                              std::to_string(i / static_cast<size_t>(raw.width)) + ")";
    // This test has to come before the alpha lookup, which is meaningful only for indexes within
    // the palette.
    if (index >= raw.palette_size) {
      error = path + ": " + where + " has index " + std::to_string(index) + ", beyond the palette";
      return false;
    }
    if (index >= 16 && raw.alpha[index] != 0) {
      error = path + ": " + where + " has index " + std::to_string(index) +
              ", which is not fully transparent; only indexes 0-15 are colours";
      return false;
    }
    sprite.pixels[i] = index < 16 ? index : SPRITE_TRANSPARENT;
  }
  return true;
}

// Runs stop at the foot of each column and no end mark is written; the height tells a reader when
// a column is full. A column of 3 transparent pixels, 2 of colour 4 and 1 of colour 7 gives 10h
// 03h 82h 04h 07h.
std::vector<uint8_t> encode_sprite(const IndexedPicture& sprite) {
  std::vector<uint8_t> out = {static_cast<uint8_t>(sprite.height), static_cast<uint8_t>(sprite.width)};
  for (int x = 0; x < sprite.width; ++x) {
    for (int y = 0; y < sprite.height;) {
      const uint8_t value = sprite.at(x, y);
      int end = y + 1;
      while (end < sprite.height && sprite.at(x, end) == value) ++end;
      if (value == SPRITE_TRANSPARENT) {
        put_skip(out, end - y);
      } else {
        put_run(out, end - y, value);
      }
      y = end;
    }
  }
  return out;
}
