// Arbitrary bytes as the end of a program file and a result to enter: the first 12 bytes are
// the result (name, score), the rest the file. Reading the table, merging the result and
// writing it back must stay within bounds (ASan, UBSan) and keep the format's rules: a record
// reads back as it was written, what is read is ranked, the bytes before a record (or before
// what can be read of a damaged one) stay, and a merge keeps the order of a table in order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "records/record_format.h"

namespace {

bool in_order(const ScoreTable& table) {
  return std::is_sorted(table.begin(), table.end(),
                        [](const HighScoreEntry& a, const HighScoreEntry& b) { return a.score > b.score; });
}

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 12) return 0;
  HighScoreEntry result{};
  std::memcpy(result.name, data, NAME_LENGTH);
  result.score = static_cast<uint32_t>(data[8]) | static_cast<uint32_t>(data[9]) << 8 |
                 static_cast<uint32_t>(data[10]) << 16 | static_cast<uint32_t>(data[11]) << 24;
  const std::vector<uint8_t> file(data + 12, data + size);

  const RecordFound found = find_record(file);
  const ScoreTable& table = found.table;
  const bool held = found.condition == RecordCondition::intact || found.condition == RecordCondition::damaged;
  // Whatever is read is ranked; an intact record encodes back to the same bytes.
  check(in_order(table) && found.start <= file.size() && table == table_in_file(file));
  if (found.condition == RecordCondition::intact) {
    const RecordBytes record = encode_record(table, reserved_word_of(file));
    check(std::equal(record.begin(), record.end(), file.end() - SCORE_RECORD_SIZE));
  } else if (!held) {
    check(table == fresh_table());
  }

  const ScoreTable merged = merge_result(table, result);
  const bool enters =
      std::any_of(table.begin(), table.end(), [&](const HighScoreEntry& e) { return e.score <= result.score; });
  if (enters) check(std::find(merged.begin(), merged.end(), result) != merged.end());
  else check(merged == table);
  if (in_order(table)) check(in_order(merged));

  const std::vector<uint8_t> written = with_record(file, encode_record(merged, 0));
  const std::size_t kept = held ? found.start : file.size();
  check(written.size() == kept + SCORE_RECORD_SIZE);
  check(std::equal(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(kept), written.begin()));
  check(find_record(written).condition == RecordCondition::intact && table_in_file(written) == merged &&
        reserved_word_of(written) == 0);
  return 0;
}
