// ZSoft PCX version 5 with 4 planes of 1 bit per pixel, run-length encoded, as the drawer
// pictures are stored.
#pragma once
#include <cstdint>
#include <vector>

#include "indexed_png.h"

inline constexpr size_t PCX_HEADER_BYTES = 128;

// Bytes per plane line: enough for the width, rounded up to an even number as PCX requires.
int pcx_bytes_per_plane_line(int width);

// The 128-byte header followed by the encoded lines. Each picture line holds planes 0 to 3 of
// pcx_bytes_per_plane_line bytes, padding bits 0; runs stop at the end of a picture line.
std::vector<uint8_t> encode_pcx(const IndexedPicture& picture);
