// What each glyph of the program's 8x14 font shows, as UTF-8 text: the PC's own character set
// for the symbols, lines and blocks, Cyrillic letters at 80h-AFh and E0h-EFh as the font draws
// them. Lets a text screen be read back as text (the headless state report, tests).
#pragma once
#include <cstdint>
#include <string>

// One character; code 0 (shown blank) is a space.
const char* glyph_text(uint8_t code);
// `count` cells of colour text memory (character, attribute pairs) as one line of text.
std::string text_cells_as_text(const uint8_t* cells, int count);
