/*
 * Builds a PCX file in memory: a fixed 128-byte header, then the picture line by line. Each line
 * is gathered as four bit planes in one buffer and run-length coded from there, so a run may pass
 * from one plane into the next but not into the next line.
 */
#include "pcx_encoder.h"

#include <algorithm>

namespace {

void put16(std::vector<uint8_t>& out, size_t at, int value) {
  out[at] = static_cast<uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

std::vector<uint8_t> pcx_header(int width, int height) {
  std::vector<uint8_t> h(PCX_HEADER_BYTES, 0);
  h[0] = 0x0A;  // maker
  h[1] = 5;     // version 5: palette information follows the 3.0 layout
  h[2] = 1;     // run-length encoding
  h[3] = 1;     // bits per pixel per plane
  put16(h, 4, 0);
  put16(h, 6, 0);
  // The header holds the last column and row, not the size: 640 wide is stored as 639.
  put16(h, 8, width - 1);
  put16(h, 10, height - 1);
  put16(h, 12, 640);  // resolution of the screen the picture was made for
  put16(h, 14, 350);
  for (int c = 0; c < 16; ++c) {
    for (int k = 0; k < 3; ++k) h[static_cast<size_t>(16 + 3 * c + k)] = STANDARD_EGA_RGB[c][k];
  }
  h[65] = 4;  // planes
  put16(h, 66, pcx_bytes_per_plane_line(width));
  put16(h, 68, 1);  // palette information: colour
  return h;
}

}  // namespace

int pcx_bytes_per_plane_line(int width) {
  const int bytes = (width + 7) / 8;
  // Width 17 needs 3 bytes and gets 4; width 640 needs 80 and keeps them.
  return bytes + (bytes & 1);
}

std::vector<uint8_t> encode_pcx(const IndexedPicture& picture) {
  std::vector<uint8_t> out = pcx_header(picture.width, picture.height);
  const int line_bytes = pcx_bytes_per_plane_line(picture.width);
  std::vector<uint8_t> line(static_cast<size_t>(4 * line_bytes));
  for (int y = 0; y < picture.height; ++y) {
    // The bits below are only ever ORed in, so the previous line has to be wiped first.
    std::fill(line.begin(), line.end(), uint8_t{0});
    for (int plane = 0; plane < 4; ++plane) {
      for (int x = 0; x < picture.width; ++x) {
        if ((picture.at(x, y) >> plane) & 1) {
          line[static_cast<size_t>(plane * line_bytes + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
      }
    }
    for (size_t i = 0; i < line.size();) {
      const uint8_t v = line[i];
      size_t n = 1;
      while (i + n < line.size() && line[i + n] == v && n < 63) ++n;
      // A byte from C0h up would read as a count, so even a lone C5h is written C1h C5h. The count
      // has six bits, hence the limit of 63.
      if (n > 1 || v >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | n));
      out.push_back(v);
      i += n;
    }
  }
  return out;
}
