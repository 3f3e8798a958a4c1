// Reads the screenshots of the headless runner for the tests. Pixels come out as 0xRRGGBB.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/png/screen_png.h"

namespace test {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// False when the file is missing or not a PNG.
inline bool read_png(const std::string& path, Picture& out) {
  pc::PngPicture picture;
  if (!pc::read_png(path, picture)) return false;
  out.width = picture.width;
  out.height = picture.height;
  out.pixels = std::move(picture.pixels);
  for (uint32_t& p : out.pixels) p &= 0xFFFFFF;
  return true;
}

}  // namespace test
