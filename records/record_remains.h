// The remains of a record that cannot be read, kept in a file of their own beside the program
// file before a fresh record goes after them, so that the player can see what was there.
#pragma once
#include <cstdint>
#include <span>
#include <string>

// Writes `remains` to a new file "<program>.unread-record" (or "-2" to "-99" after it when that
// name is taken by other bytes; a file that already holds the same bytes is kept as it is).
// Nothing already there is written through. The file's name, or empty when none could be made.
std::string keep_record_remains(const std::string& program, std::span<const uint8_t> remains);
