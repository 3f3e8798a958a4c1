// The 16x12 block patterns of the well, drawn straight into display memory.
#pragma once
#include <cstdint>

inline constexpr int BLOCK_PATTERN_BYTES = 96;
inline constexpr int BLOCK_PATTERN_STRIDE = 98;  // each pattern is followed by 2 unused bytes
inline constexpr int BLOCK_PATTERN_COUNT = 15;
inline constexpr int EMPTY_CELL_PATTERN = 14;

// The fifteen patterns, pattern i at byte 98 * i.
extern const uint8_t* const block_patterns;
inline const uint8_t* block_pattern(int index) { return block_patterns + BLOCK_PATTERN_STRIDE * index; }

// Draws a pattern with its top-left pixel at byte column x / 8, line y, on display.draw_page.
void draw_block(int16_t x, int16_t y, const uint8_t* pattern);
