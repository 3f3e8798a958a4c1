// The 100-byte best-results record kept at the end of the program file, as pure functions on
// bytes: no files here, so every rule of the format can be checked on its own.
//
// Layout (offsets from the record's first byte, the file's length minus 100; little-endian):
//   0, 1          markers, 27 each
//   2 + 12k       name of entry k (k = 0 best .. 7), 8 bytes, each scrambled with k and its position
//   10 + 12k      score of entry k, unsigned 32-bit
//   98            reserved 16-bit word: written as 0, kept as it is by a reset
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr std::size_t SCORE_RECORD_SIZE = 100;
inline constexpr uint8_t SCORE_RECORD_MARKER = 27;
inline constexpr int HIGH_SCORE_COUNT = 8;
inline constexpr int NAME_LENGTH = 8;

struct HighScoreEntry {
  char name[NAME_LENGTH + 1] = {};  // always 8 bytes and a terminator; a stored 0 shortens it on screen
  uint32_t score = 0;
  bool operator==(const HighScoreEntry&) const = default;
};
using ScoreTable = std::array<HighScoreEntry, HIGH_SCORE_COUNT>;
using RecordBytes = std::array<uint8_t, SCORE_RECORD_SIZE>;

inline constexpr char DEFAULT_ENTRY_NAME[] = "Zelmot  ";
inline constexpr char DEFAULT_PLAYER_NAME[] = "Pelkin  ";
inline constexpr std::array<uint32_t, HIGH_SCORE_COUNT> DEFAULT_SCORES = {20000, 10000, 5000, 2000,
                                                                          1000,  500,   200,  100};

// Stored byte of character c at position j (0-7) of entry k (0-7): (NOT c + 2k + j) mod 256.
constexpr uint8_t scramble_name_byte(uint8_t c, int k, int j) {
  return static_cast<uint8_t>(static_cast<uint8_t>(~c) + 2 * k + j);
}
constexpr uint8_t unscramble_name_byte(uint8_t stored, int k, int j) {
  return static_cast<uint8_t>(~static_cast<uint8_t>(stored - 2 * k - j));
}

// The table of a fresh record: "Zelmot  " eight times with the given scores.
ScoreTable fresh_table(const std::array<uint32_t, HIGH_SCORE_COUNT>& scores = DEFAULT_SCORES);

// Any 100 bytes decode to a table (the markers are not looked at).
ScoreTable decode_record(const RecordBytes& record);
RecordBytes encode_record(const ScoreTable& table, uint16_t reserved_word);

// The record ending the file (or the file's last bytes), when both markers are in place.
bool has_record(std::span<const uint8_t> file_end);

// What the end of a file holds, looked at more closely than the markers alone: a record that is
// damaged but still readable keeps its results instead of being hidden behind a fresh one.
enum class RecordCondition {
  none,        // no record: the program's own bytes (a fresh record goes after them)
  intact,      // both markers and the results in ranking order
  damaged,     // readable: one marker byte wrong, the file cut short inside the record, or the
               // results out of order; `table` has what could be read
  unreadable,  // the markers of a record cut short with no whole entry left, or entries that
               // are not names: set aside, never read as a table
};
struct RecordFound {
  RecordCondition condition = RecordCondition::none;
  // Intact or damaged: the table, sorted as the ranking has it (higher scores first, equal ones in
  // their stored order); entries cut off are the fresh record's at their places. Otherwise the
  // fresh defaults.
  ScoreTable table = fresh_table();
  // Where the record or its remains begin, from the start of `file_end` (its size: none).
  std::size_t start = 0;
  int entries_read = 0;  // whole entries found (8 unless cut short)
  std::string damage;    // what is wrong with a damaged or unreadable record, for the player
};
RecordFound find_record(std::span<const uint8_t> file_end);
// The table a file holds: its record's (sorted, and what can be read of a damaged one), or the
// fresh defaults when it has none.
ScoreTable table_in_file(std::span<const uint8_t> file_end);
// The file with `record` in place of its old record (or of a readable damaged one, so that a
// record cut short is whole again), or appended after its last byte when it has none (whatever
// else follows the program image, unreadable remains of a record too, stays where it is).
std::vector<uint8_t> with_record(std::span<const uint8_t> file, const RecordBytes& record);
// The reserved word of the file's record, 0 when it has none.
uint16_t reserved_word_of(std::span<const uint8_t> file_end);

// A result entered into a table: it goes above every stored score it equals (the newest of equal
// results ranks highest) and the last entry drops out; a result below all eight changes nothing.
ScoreTable merge_result(const ScoreTable& table, const HighScoreEntry& result);
