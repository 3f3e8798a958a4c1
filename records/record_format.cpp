/*
 * Converts between a score table and its stored bytes, and finds, replaces or appends those bytes
 * at the end of a file's content. has_record decides for table_in_file, reserved_word_of and
 * with_record whether there is a record to use or the fallback applies. merge_result works on
 * tables alone, so its result still has to pass through encode_record and with_record to become
 * file content.
 */
#include "records/record_format.h"

#include <algorithm>

namespace {

constexpr std::size_t ENTRY_OFFSET = 2;
constexpr std::size_t ENTRY_SIZE = 12;
constexpr std::size_t RESERVED_OFFSET = 98;

// Needs at least 100 bytes: the unsigned subtraction would wrap to a huge offset on a shorter
// span.
std::size_t record_start(std::span<const uint8_t> file_end) { return file_end.size() - SCORE_RECORD_SIZE; }

}  // namespace

ScoreTable fresh_table(const std::array<uint32_t, HIGH_SCORE_COUNT>& scores) {
  ScoreTable table{};
  for (int k = 0; k < HIGH_SCORE_COUNT; ++k) {
    // Copies eight characters without a terminator; the zeroed table supplies it.
    std::copy_n(DEFAULT_ENTRY_NAME, NAME_LENGTH, table[k].name);
    table[k].score = scores[k];
  }
  return table;
}

ScoreTable decode_record(const RecordBytes& record) {
  ScoreTable table{};
  for (int k = 0; k < HIGH_SCORE_COUNT; ++k) {
    const uint8_t* entry = record.data() + ENTRY_OFFSET + ENTRY_SIZE * static_cast<std::size_t>(k);
    // Undoes encode_record's scrambling, so k and j must match: 'A' (65) at k = 1, j = 2 is stored
    // as 190 + 2 + 2 = 194.
    for (int j = 0; j < NAME_LENGTH; ++j) table[k].name[j] = static_cast<char>(unscramble_name_byte(entry[j], k, j));
    table[k].name[NAME_LENGTH] = '\0';
    // Widened before the shift, because a top byte of 128 or more would not fit a signed int.
    table[k].score = static_cast<uint32_t>(entry[8]) | static_cast<uint32_t>(entry[9]) << 8 |
                     static_cast<uint32_t>(entry[10]) << 16 | static_cast<uint32_t>(entry[11]) << 24;
  }
  return table;
}

RecordBytes encode_record(const ScoreTable& table, uint16_t reserved_word) {
  RecordBytes record{};
  record[0] = SCORE_RECORD_MARKER;
  record[1] = SCORE_RECORD_MARKER;
  for (int k = 0; k < HIGH_SCORE_COUNT; ++k) {
    uint8_t* entry = record.data() + ENTRY_OFFSET + ENTRY_SIZE * static_cast<std::size_t>(k);
    for (int j = 0; j < NAME_LENGTH; ++j) entry[j] = scramble_name_byte(static_cast<uint8_t>(table[k].name[j]), k, j);
    for (int b = 0; b < 4; ++b) entry[8 + b] = static_cast<uint8_t>(table[k].score >> (8 * b));
  }
  record[RESERVED_OFFSET] = static_cast<uint8_t>(reserved_word);
  record[RESERVED_OFFSET + 1] = static_cast<uint8_t>(reserved_word >> 8);
  return record;
}

bool has_record(std::span<const uint8_t> file_end) {
  if (file_end.size() < SCORE_RECORD_SIZE) return false;
  const std::size_t start = record_start(file_end);
  return file_end[start] == SCORE_RECORD_MARKER && file_end[start + 1] == SCORE_RECORD_MARKER;
}

ScoreTable table_in_file(std::span<const uint8_t> file_end) {
  if (!has_record(file_end)) return fresh_table();
  RecordBytes record{};
  std::copy_n(file_end.begin() + static_cast<std::ptrdiff_t>(record_start(file_end)), SCORE_RECORD_SIZE,
              record.begin());
  return decode_record(record);
}

std::vector<uint8_t> with_record(std::span<const uint8_t> file, const RecordBytes& record) {
  // A 5000-byte file with a record keeps 4900 bytes and ends at 5000 again; without one it grows
  // to 5100.
  const std::size_t kept = has_record(file) ? record_start(file) : file.size();
  std::vector<uint8_t> out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(kept));
  out.insert(out.end(), record.begin(), record.end());
  return out;
}

uint16_t reserved_word_of(std::span<const uint8_t> file_end) {
  if (!has_record(file_end)) return 0;
  const std::size_t at = record_start(file_end) + RESERVED_OFFSET;
  return static_cast<uint16_t>(file_end[at] | file_end[at + 1] << 8);
}

ScoreTable merge_result(const ScoreTable& table, const HighScoreEntry& result) {
  ScoreTable merged{};
  int i = 0;
  // Stops at the first score not above the result: 1000 entered into the default scores stops at i
  // = 4, ahead of the old 1000.
  for (; i < HIGH_SCORE_COUNT && table[i].score > result.score; ++i) merged[i] = table[i];
  if (i == HIGH_SCORE_COUNT) return merged;
  merged[i] = result;
  // Moves the remaining entries down one place; stopping before the last index keeps i + 1 in
  // range and drops the old last entry.
  for (; i < HIGH_SCORE_COUNT - 1; ++i) merged[i + 1] = table[i];
  return merged;
}
