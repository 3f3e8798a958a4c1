// Writes byte tables as C++ source.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// `static const uint8_t name[] = {...};` with the bytes in hexadecimal.
void write_byte_table(std::ostream& out, const std::string& name, const std::vector<uint8_t>& bytes);
// The same for colour numbers 0-15 in decimal, `inline constexpr`, for the test sources.
void write_pixel_table(std::ostream& out, const std::string& name, const std::vector<uint8_t>& pixels);
