// Writes pictures of the screen as PNG files.
#pragma once
#include <cstdint>
#include <string>

namespace pc {

// Writes width x height pixels (0xAARRGGBB) as an indexed PNG when they use at most 256
// colours, else as RGB. Returns false if the file cannot be written.
bool write_png(const std::string& path, const uint32_t* pixels, int width, int height);

}  // namespace pc
