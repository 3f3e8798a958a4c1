// The graphics library's image format: width - 1 and height - 1 as 16-bit little-endian
// numbers, then for every line the planes 0 to 3 of (width + 7) / 8 bytes, bit 7 leftmost.
#pragma once
#include <cstdint>
#include <vector>

#include "indexed_png.h"

std::vector<uint8_t> encode_putimage(const IndexedPicture& picture);
