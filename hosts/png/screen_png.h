// Pictures of the screen as PNG files: 0xAARRGGBB pixels, top row first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// Writes width x height pixels as an indexed PNG when they use at most 256 colours (every
// picture of the EGA does), else as RGB. False if the file cannot be written.
bool write_png(const std::string& path, const uint32_t* pixels, int width, int height);

struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB
};
// Reads any PNG; false if the file is missing or not a PNG libpng can read.
bool read_png(const std::string& path, PngPicture& out);

}  // namespace pc
