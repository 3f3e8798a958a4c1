/*
 * Turns font codes into UTF-8 strings by table lookup. text_cells_as_text walks character and
 * attribute pairs and appends what glyph_text returns for each code; glyph_text picks one of three
 * tables, or the literal for 7Fh, by the code's range.
 */
#include "display/font_characters.h"

#include <array>

namespace {

// 00h-1Fh and 7Fh: the PC's symbol glyphs.
const char* const LOW[32] = {" ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
                             "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};
// 80h-FFh.
const char* const HIGH[128] = {
    "А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "Й", "К", "Л", "М", "Н", "О", "П", "Р", "С", "Т", "У", "Ф", "Х", "Ц",
    "Ч", "Ш", "Щ", "Ъ", "Ы", "Ь", "Э", "Ю", "Я", "а", "б", "в", "г", "д", "е", "ж", "з", "и", "й", "к", "л", "м", "н",
    "о", "п", "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐", "└", "┴", "┬", "├", "─",
    "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧", "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█",
    "▄", "▌", "▐", "▀", "р", "с", "т", "у", "ф", "х", "ц", "ч", "ш", "щ", "ъ", "ы", "ь", "э", "ю", "я",
    // F0h and F1h are the two halves of the name cursor.
    "▁", "▁", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", " "};

// 20h-7Eh: each character itself.
const auto ASCII = [] {
  // Entries below 20h stay empty strings; glyph_text takes those codes from LOW before it looks
  // here.
  std::array<std::array<char, 2>, 0x7F> table{};
  for (int c = 0x20; c < 0x7F; ++c) table[static_cast<size_t>(c)] = {static_cast<char>(c), 0};
  return table;
}();

}  // namespace

// The strings have static storage, so callers must not free them. Code 82h, for example, reads
// HIGH[2].
const char* glyph_text(uint8_t code) {
  if (code < 0x20) return LOW[code];
  if (code < 0x7F) return ASCII[code].data();
  if (code == 0x7F) return "⌂";
  return HIGH[code - 0x80];
}

std::string text_cells_as_text(const uint8_t* cells, int count) {
  std::string out;
  // Attribute bytes, at odd offsets, are skipped; a count of zero or less gives an empty string.
  for (int i = 0; i < count; ++i) out += glyph_text(cells[2 * i]);
  return out;
}
