// The stored form of the program's texts: every byte complemented (255 - b), so that the
// texts do not stand readable in the program file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A stored text lies within one 64 KB data block with its terminator.
inline constexpr std::size_t MAX_STORED_TEXT = 65535;

// A document: LF line ends become CR LF (a CR LF already there stays as it is), every byte
// is complemented and a stored 0 ends it. Refuses a byte FFh, whose complement would end the
// text early, and a text longer than MAX_STORED_TEXT once its line ends are converted.
bool store_document(const std::string& text, std::vector<uint8_t>& stored, std::string& error);

// The ticker line: printable ASCII only (one final line end is dropped), every byte
// complemented, ended by a stored FFh, whose complement is the terminating 0.
bool store_ticker(const std::string& text, std::vector<uint8_t>& stored, std::string& error);
