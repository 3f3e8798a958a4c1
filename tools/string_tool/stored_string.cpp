/*
 * Converts texts to their complemented stored form, checking them on the way. Both converters
 * clear the output first and may leave part of a text in it on failure, so the result counts only
 * when they return true.
 */
#include "stored_string.h"

namespace {

// "line L, column C" of the byte at index i, both counted from 1.
std::string position_of(const std::string& text, std::size_t index) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < index; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

uint8_t complement(char c) { return static_cast<uint8_t>(0xFF - static_cast<uint8_t>(c)); }

}  // namespace

bool store_document(const std::string& text, std::vector<uint8_t>& stored, std::string& error) {
  stored.clear();
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (static_cast<uint8_t>(c) == 0xFF) {
      error = "byte FFh at " + position_of(text, i) + " cannot be stored";
      return false;
    }
    // Only an LF without a CR before it gains one: "a", LF, "b" is stored as 9Eh F2h F5h 9Dh and
    // the closing 0.
    if (c == '\n' && (i == 0 || text[i - 1] != '\r')) {
      stored.push_back(complement('\r'));
      ++length;
    }
    stored.push_back(complement(c));
    ++length;
  }
  // Checked after the loop because the added CRs count towards the limit; the terminator does not.
  if (length > MAX_STORED_TEXT) {
    error = "the document is " + std::to_string(length) + " bytes with CR LF line ends, more than " +
            std::to_string(MAX_STORED_TEXT);
    return false;
  }
  stored.push_back(0);
  return true;
}

bool store_ticker(const std::string& text, std::vector<uint8_t>& stored, std::string& error) {
  stored.clear();
  std::string line = text;
  // CR LF is tried first, since dropping the LF alone would leave a CR that the character check
  // below refuses.
  if (line.ends_with("\r\n")) line.resize(line.size() - 2);
  else if (line.ends_with('\n')) line.pop_back();
  if (line.empty()) {
    error = "the ticker text is empty";
    return false;
  }
  if (line.size() > MAX_STORED_TEXT) {
    error =
        "the ticker text is " + std::to_string(line.size()) + " bytes, more than " + std::to_string(MAX_STORED_TEXT);
    return false;
  }
  for (std::size_t i = 0; i < line.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(line[i]);
    // The accepted range is stored as 81h to DFh, so no character can be mistaken for the closing
    // FFh.
    if (b < 0x20 || b > 0x7E) {
      error = "character " + std::to_string(b) + " at " + position_of(line, i) +
              " is not printable ASCII (the ticker is one line of characters 32 to 126)";
      return false;
    }
    stored.push_back(complement(line[i]));
  }
  stored.push_back(0xFF);
  return true;
}
