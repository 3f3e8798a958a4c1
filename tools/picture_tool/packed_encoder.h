// The packed full-screen image: four plane streams (planes 0 to 3) of 28,000 bytes each, every
// stream opening with its five escapes E0..E4 and then run-length tokens:
//   E0 n v  n bytes of v        E1 n  n bytes 00h    E2 n  n bytes FFh
//   E3 n  n bytes 55h           E4 n  n bytes AAh    any other byte: itself
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "indexed_png.h"

inline constexpr int PACKED_WIDTH = 640;
inline constexpr int PACKED_HEIGHT = 350;
inline constexpr size_t PACKED_PLANE_BYTES = 28000;

// Plane k of a picture as display bytes: bit 7 of a byte is its leftmost pixel, (width + 7) / 8
// bytes per line, top line first.
std::vector<uint8_t> plane_bytes(const IndexedPicture& picture, int plane);

// The five escapes for one plane's bytes: the values rarest in it, distinct, preferring values
// other than the four run values when counts tie.
std::array<uint8_t, 5> choose_escapes(const std::vector<uint8_t>& plane);

// One plane stream (escapes first) with the fewest bytes for those escapes.
std::vector<uint8_t> encode_plane_stream(const std::vector<uint8_t>& plane, const std::array<uint8_t, 5>& escapes);

// The whole packed image of a 640x350 picture.
std::vector<uint8_t> encode_packed_image(const IndexedPicture& picture);
