/*
 * Prints byte vectors as C++ array definitions, with one shared routine laying out the values and
 * two callers choosing the declaration, number base and line length.
 */
#include "source_writer.h"

namespace {

void write_values(std::ostream& out, const std::vector<uint8_t>& bytes, bool hex, size_t per_line) {
  static const char digits[] = "0123456789ABCDEF";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % per_line == 0) out << "\n ";
    const uint8_t b = bytes[i];
    if (hex) {
      out << "0x" << digits[b >> 4] << digits[b & 15] << ',';
    } else {
      // Without the cast the stream would print a uint8_t as a character, not as a number.
      out << static_cast<int>(b) << ',';
    }
  }
  out << "\n";
}

}  // namespace

void write_byte_table(std::ostream& out, const std::string& name, const std::vector<uint8_t>& bytes) {
  out << "const uint8_t " << name << "[" << bytes.size() << "] = {";
  write_values(out, bytes, true, 16);
  out << "};\n";
}

void write_pixel_table(std::ostream& out, const std::string& name, const std::vector<uint8_t>& pixels) {
  out << "inline constexpr uint8_t " << name << "[" << pixels.size() << "] = {";
  write_values(out, pixels, false, 40);
  out << "};\n";
}
