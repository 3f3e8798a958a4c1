// Reads the screenshots of the headless runner: 8-bit indexed or RGB PNG files without row
// filters, as the runner writes them. Pixels come out as 0xRRGGBB.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// False when the file is missing or not in the runner's form.
inline bool read_png(const std::string& path, Picture& out) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() < 8) return false;
  auto be32 = [&](size_t at) {
    return static_cast<uint32_t>(data[at] << 24 | data[at + 1] << 16 | data[at + 2] << 8 | data[at + 3]);
  };
  int colour_type = -1;
  std::vector<uint32_t> palette;
  std::vector<uint8_t> packed;
  for (size_t at = 8; at + 12 <= data.size();) {
    const uint32_t length = be32(at);
    const std::string type(data.begin() + static_cast<long>(at + 4), data.begin() + static_cast<long>(at + 8));
    const size_t body = at + 8;
    if (body + length > data.size()) return false;
    if (type == "IHDR") {
      out.width = static_cast<int>(be32(body));
      out.height = static_cast<int>(be32(body + 4));
      if (data[body + 8] != 8) return false;
      colour_type = data[body + 9];
    } else if (type == "PLTE") {
      for (uint32_t i = 0; i + 2 < length; i += 3)
        palette.push_back(static_cast<uint32_t>(data[body + i] << 16 | data[body + i + 1] << 8 | data[body + i + 2]));
    } else if (type == "IDAT") {
      packed.insert(packed.end(), data.begin() + static_cast<long>(body), data.begin() + static_cast<long>(body + length));
    }
    at = body + length + 4;
  }
  if (colour_type != 2 && colour_type != 3) return false;
  const size_t bytes_per_pixel = colour_type == 3 ? 1 : 3;
  const size_t stride = static_cast<size_t>(out.width) * bytes_per_pixel + 1;
  std::vector<uint8_t> raw(stride * static_cast<size_t>(out.height));
  uLongf raw_size = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &raw_size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || raw_size != raw.size())
    return false;
  out.pixels.clear();
  for (int y = 0; y < out.height; ++y) {
    const uint8_t* row = raw.data() + static_cast<size_t>(y) * stride;
    if (row[0] != 0) return false;  // the runner writes no filters
    for (int x = 0; x < out.width; ++x) {
      const uint8_t* p = row + 1 + static_cast<size_t>(x) * bytes_per_pixel;
      if (colour_type == 3) {
        if (*p >= palette.size()) return false;
        out.pixels.push_back(palette[*p]);
      } else {
        out.pixels.push_back(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
      }
    }
  }
  return true;
}

}  // namespace test
