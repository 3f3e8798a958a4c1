/*
 * Writes a picture as a 4-byte size header and uncompressed bit planes, interleaved line by line.
 * Unlike the PCX lines, these are not padded to an even length.
 */
#include "putimage_encoder.h"

std::vector<uint8_t> encode_putimage(const IndexedPicture& picture) {
  const int line_bytes = (picture.width + 7) / 8;
  std::vector<uint8_t> out;
  out.reserve(4 + static_cast<size_t>(4 * line_bytes * picture.height));
  const int w1 = picture.width - 1;
  const int h1 = picture.height - 1;
  out.push_back(static_cast<uint8_t>(w1 & 0xFF));
  out.push_back(static_cast<uint8_t>(w1 >> 8));
  out.push_back(static_cast<uint8_t>(h1 & 0xFF));
  out.push_back(static_cast<uint8_t>(h1 >> 8));
  for (int y = 0; y < picture.height; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int b = 0; b < line_bytes; ++b) {
        uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = b * 8 + bit;
          // The width test has to come first: it keeps the padding bits of the last byte 0 without
          // reading a pixel past the line's end.
          if (x < picture.width && ((picture.at(x, y) >> plane) & 1)) byte |= static_cast<uint8_t>(0x80 >> bit);
        }
        out.push_back(byte);
      }
    }
  }
  return out;
}
