// A PNG preview of the font: the table of all 256 glyphs and a specimen of text, frames and
// shades set cell against cell, so that glyph shapes and line joins can be judged by eye.
#pragma once
#include <string>

#include "font_grid.h"

// Returns false with a reason when the file cannot be written.
bool write_preview_sheet(const FontGrid& grid, const std::string& path, std::string& reason);
