// Reads the text grid of the 8x14 font: a "glyph XX" header and 14 rows of 8 pixels per glyph.
#pragma once
#include <array>
#include <cstdint>
#include <istream>
#include <string>

inline constexpr int GLYPH_COUNT = 256;
inline constexpr int GLYPH_ROWS = 14;
inline constexpr int GLYPH_COLUMNS = 8;

struct FontGrid {
  std::array<uint8_t, GLYPH_COUNT * GLYPH_ROWS> bytes{};  // glyph c at 14c, bit 7 leftmost
  std::array<std::string, GLYPH_COUNT> names;             // the free text after each header
};

struct FontGridError {
  int line = 0;  // 1-based; 0 when the error concerns the file as a whole
  std::string message;
};

// Parses the whole grid. Every glyph 00h-FFh must appear once, in code order; any other
// line than a header, a pixel row, a ';' comment or a blank line between glyphs is an error.
// Returns false and fills error at the first fault.
bool read_font_grid(std::istream& in, FontGrid& grid, FontGridError& error);
