// The program's 8x14 font: 256 glyphs of 14 rows, top row first, bit 7 the leftmost pixel.
#pragma once
#include <cstdint>

inline constexpr int FONT_HEIGHT = 14;
extern const uint8_t font_8x14[256 * FONT_HEIGHT];
