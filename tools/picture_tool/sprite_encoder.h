// The column-packed transparent sprite: height and width (1-255 each), then the columns from
// left to right, each a sequence of codes that covers its pixels from top to bottom:
//   10h n     skip n pixels (transparent)
//   80h+k c   a run of k pixels (1-127) of colour c
//   00h-0Fh   one pixel of that colour
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "indexed_png.h"

// The value of a transparent pixel in a sprite's IndexedPicture; 0-15 are opaque colours.
inline constexpr uint8_t SPRITE_TRANSPARENT = 16;
inline constexpr int SPRITE_MAX_SIDE = 255;

// Reads a sprite source: an indexed PNG whose palette indexes 0-15 are the EGA colours, all
// opaque, and whose transparent pixels use an index above 15 that the PNG's tRNS chunk makes
// fully transparent (16 by convention). Returns false with a message in `error` for a PNG that
// breaks this (an index 0-15 not fully opaque, an index above 15 in use that is not fully
// transparent, an index outside the palette), that is not indexed, or that is larger than
// 255x255.
bool read_sprite_png(const std::string& path, IndexedPicture& sprite, std::string& error);

// The sprite in the fewest bytes: every transparent gap one skip, every run of two or more
// pixels of one colour a run code, a lone pixel a single code (skips split at 255 pixels, runs
// at 127). `sprite` holds colours 0-15 and SPRITE_TRANSPARENT, at most 255x255.
std::vector<uint8_t> encode_sprite(const IndexedPicture& sprite);
