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

namespace {

// A stored name as the game writes it: letters and blanks, or any printable character another
// writer may have put there (a 0 ends a shorter one). The program's own bytes seldom decode so.
bool is_stored_name(const uint8_t* entry, int k) {
  for (int j = 0; j < NAME_LENGTH; ++j) {
    const uint8_t c = unscramble_name_byte(entry[j], k, j);
    if (c != 0 && (c < 0x20 || c > 0x7E)) return false;
  }
  return true;
}

// The whole entries of the record (or its remains) at `record`, `size` bytes long, when every
// one of them is a name and a score; 0 when not even one is.
int readable_entries(const uint8_t* record, std::size_t size) {
  if (size < ENTRY_OFFSET + ENTRY_SIZE) return 0;
  const int whole = static_cast<int>(std::min<std::size_t>((size - ENTRY_OFFSET) / ENTRY_SIZE, HIGH_SCORE_COUNT));
  for (int k = 0; k < whole; ++k)
    if (!is_stored_name(record + ENTRY_OFFSET + ENTRY_SIZE * static_cast<std::size_t>(k), k)) return 0;
  return whole;
}

bool in_ranking_order(const HighScoreEntry& a, const HighScoreEntry& b) { return a.score > b.score; }

// The first `entries` entries of the record at `record` (of `size` bytes), the fresh record's
// in the places of the others, in ranking order.
ScoreTable read_entries(const uint8_t* record, std::size_t size, int entries) {
  RecordBytes whole = encode_record(fresh_table(), 0);
  std::copy_n(record, std::min(size, SCORE_RECORD_SIZE), whole.begin());
  ScoreTable table = decode_record(whole);
  const ScoreTable fresh = fresh_table();
  std::copy(fresh.begin() + entries, fresh.end(), table.begin() + entries);
  std::stable_sort(table.begin(), table.end(), in_ranking_order);
  return table;
}

std::string missing_bytes(std::size_t n) {
  return n == 1 ? "its last byte is missing" : "its last " + std::to_string(n) + " bytes are missing";
}

}  // namespace

RecordFound find_record(std::span<const uint8_t> file_end) {
  RecordFound found;
  found.start = file_end.size();
  const std::size_t size = file_end.size();
  const auto readable = [&](std::size_t start, int entries, std::string damage) {
    found.start = start;
    found.entries_read = entries;
    found.table = read_entries(file_end.data() + start, size - start, entries);
    found.condition = RecordCondition::damaged;
    found.damage = std::move(damage);
    return found;
  };
  if (has_record(file_end)) {
    const std::size_t start = record_start(file_end);
    RecordBytes record{};
    std::copy_n(file_end.begin() + static_cast<std::ptrdiff_t>(start), SCORE_RECORD_SIZE, record.begin());
    const ScoreTable stored = decode_record(record);
    if (std::is_sorted(stored.begin(), stored.end(), in_ranking_order)) {
      found = RecordFound{RecordCondition::intact, stored, start, HIGH_SCORE_COUNT, {}};
      return found;
    }
    // Both markers: every entry counts, whatever its name decodes to.
    return readable(start, HIGH_SCORE_COUNT, "its results are out of order");
  }
  // One marker byte changed: the other in place, and eight names after them.
  if (size >= SCORE_RECORD_SIZE) {
    const std::size_t start = record_start(file_end);
    const bool one_marker = file_end[start] == SCORE_RECORD_MARKER || file_end[start + 1] == SCORE_RECORD_MARKER;
    if (one_marker && readable_entries(file_end.data() + start, SCORE_RECORD_SIZE) == HIGH_SCORE_COUNT)
      return readable(start, HIGH_SCORE_COUNT, "one of its two marker bytes is changed");
  }
  // Cut short: the two markers nearer the end than a whole record, and what follows them names
  // and scores. The earliest such pair is the record's own; a pair with no whole entry after it
  // is the remains of one.
  const std::size_t first = size >= SCORE_RECORD_SIZE ? size - SCORE_RECORD_SIZE + 1 : 0;
  std::size_t remains = size;
  for (std::size_t at = first; at + 1 < size; ++at) {
    if (file_end[at] != SCORE_RECORD_MARKER || file_end[at + 1] != SCORE_RECORD_MARKER) continue;
    if (const int entries = readable_entries(file_end.data() + at, size - at); entries > 0)
      return readable(at, entries, missing_bytes(SCORE_RECORD_SIZE - (size - at)));
    remains = std::min(remains, at);
  }
  if (remains < size) {
    found.condition = RecordCondition::unreadable;
    found.start = remains;
    found.damage = missing_bytes(SCORE_RECORD_SIZE - (size - remains));
  }
  return found;
}

ScoreTable table_in_file(std::span<const uint8_t> file_end) { return find_record(file_end).table; }

std::vector<uint8_t> with_record(std::span<const uint8_t> file, const RecordBytes& record) {
  const RecordFound found = find_record(file);
  const bool in_place = found.condition == RecordCondition::intact || found.condition == RecordCondition::damaged;
  const std::size_t kept = in_place ? found.start : file.size();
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
