/*
 * Reads a font drawn as text into packed glyph bytes and names, one line at a time. The loop is
 * either between glyphs, where it expects a header, or inside one, where each line must be a pixel
 * row. Glyphs must run from 00 to FF without gaps. The first fault stops the reading with a line
 * number and message, and the grid keeps whatever was stored before it.
 */
#include "font_grid.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace {

bool is_skippable(std::string_view line) { return line.empty() || line.front() == ';'; }

std::string hex2(int value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  return {digits[(value >> 4) & 15], digits[value & 15]};
}

// "glyph XX" with XX exactly two hexadecimal digits, then nothing or blanks and a name.
bool parse_header(std::string_view line, int& code, std::string& name) {
  constexpr std::string_view keyword = "glyph ";
  if (!line.starts_with(keyword) || line.size() < keyword.size() + 2) return false;
  std::string_view digits = line.substr(keyword.size(), 2);
  // Both digits are checked first because from_chars would accept "4G" as 4.
  if (!std::isxdigit(static_cast<unsigned char>(digits[0])) || !std::isxdigit(static_cast<unsigned char>(digits[1])))
    return false;
  std::from_chars(digits.data(), digits.data() + 2, code, 16);
  std::string_view rest = line.substr(keyword.size() + 2);
  // Refuses a third digit, as in "glyph 041".
  if (!rest.empty() && rest.front() != ' ') return false;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  name.assign(rest);
  return true;
}

}  // namespace

bool read_font_grid(std::istream& in, FontGrid& grid, FontGridError& error) {
  auto fail = [&error](int line, std::string message) {
    error = {line, std::move(message)};
    return false;
  };
  int next_code = 0;
  int line_number = 0;
  int glyph = -1;  // glyph whose rows are being read, -1 between glyphs
  int row = 0;
  std::string text;
  while (std::getline(in, text)) {
    ++line_number;
    if (!text.empty() && text.back() == '\r') text.pop_back();  // tolerate DOS line ends
    if (glyph >= 0) {
      std::string where = "glyph " + hex2(glyph) + ", pixel row " + std::to_string(row);
      if (text.size() != GLYPH_COLUMNS)
        return fail(line_number, where + ": expected 8 pixels, found " + std::to_string(text.size()) + " characters");
      uint8_t bits = 0;
      for (int x = 0; x < GLYPH_COLUMNS; ++x) {
        char c = text[static_cast<size_t>(x)];
        if (c != '#' && c != '.')
          return fail(line_number,
                      where + ": pixel " + std::to_string(x) + " is '" + std::string(1, c) + "', not '#' or '.'");
        // The leftmost pixel is the highest bit: "#......#" becomes 0x81.
        if (c == '#') bits = static_cast<uint8_t>(bits | (0x80 >> x));
      }
      // With 14 rows a glyph, row 2 of glyph 41 lands at 65 * 14 + 2 = 912.
      grid.bytes[static_cast<size_t>(glyph * GLYPH_ROWS + row)] = bits;
      if (++row == GLYPH_ROWS) glyph = -1;
      continue;
    }
    // Reached only between glyphs; inside one, a blank or ';' line is a faulty pixel row.
    if (is_skippable(text)) continue;
    int code = 0;
    std::string name;
    if (!parse_header(text, code, name)) {
      if (next_code > 0 && text.find_first_not_of("#.") == std::string::npos)
        return fail(line_number, "a pixel row after the 14 rows of glyph " + hex2(next_code - 1) +
                                     " (a row too many, or the header of the next glyph missing)");
      return fail(line_number, "expected a header \"glyph XX\", found \"" + text + "\"");
    }
    // Must precede the order check, whose message would show an expected code of 256 as "00".
    if (next_code >= GLYPH_COUNT) return fail(line_number, "glyph " + hex2(code) + " after the last glyph FF");
    if (code != next_code)
      return fail(line_number, "glyph " + hex2(code) + " out of order: expected glyph " + hex2(next_code));
    grid.names[static_cast<size_t>(code)] = std::move(name);
    glyph = code;
    row = 0;
    ++next_code;
  }
  // The input ended inside a glyph; row is the number of rows completed.
  if (glyph >= 0)
    return fail(line_number, "glyph " + hex2(glyph) + " ends after " + std::to_string(row) + " of 14 rows");
  if (next_code < GLYPH_COUNT) return fail(0, "glyphs " + hex2(next_code) + " to FF are missing");
  return true;
}
