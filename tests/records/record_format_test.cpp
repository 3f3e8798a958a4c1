// The record's bytes, the name scrambling and the merge rule, without files.
#include "records/record_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "record_test_support.h"

namespace {

// A fresh record, byte for byte: markers, "Zelmot  " scrambled for entries 0 to 7 with the
// default scores, and a reserved word of 0.
constexpr RecordBytes FRESH_RECORD = {
    0x1B, 0x1B, 0xA5, 0x9B, 0x95, 0x95, 0x94, 0x90, 0xE5, 0xE6, 0x20, 0x4E, 0x00, 0x00, 0xA7, 0x9D, 0x97,
    0x97, 0x96, 0x92, 0xE7, 0xE8, 0x10, 0x27, 0x00, 0x00, 0xA9, 0x9F, 0x99, 0x99, 0x98, 0x94, 0xE9, 0xEA,
    0x88, 0x13, 0x00, 0x00, 0xAB, 0xA1, 0x9B, 0x9B, 0x9A, 0x96, 0xEB, 0xEC, 0xD0, 0x07, 0x00, 0x00, 0xAD,
    0xA3, 0x9D, 0x9D, 0x9C, 0x98, 0xED, 0xEE, 0xE8, 0x03, 0x00, 0x00, 0xAF, 0xA5, 0x9F, 0x9F, 0x9E, 0x9A,
    0xEF, 0xF0, 0xF4, 0x01, 0x00, 0x00, 0xB1, 0xA7, 0xA1, 0xA1, 0xA0, 0x9C, 0xF1, 0xF2, 0xC8, 0x00, 0x00,
    0x00, 0xB3, 0xA9, 0xA3, 0xA3, 0xA2, 0x9E, 0xF3, 0xF4, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00};

// A stored name byte is FFh minus the letter, plus twice the entry number, plus the position,
// modulo 256. For 'a' (61h) in entry 1 at position 0 that is 9Eh + 2 = A0h; 'b' and 'c' are one
// and two less after the subtraction, and their positions add it back.
TEST(RecordFormat, ScramblesNamesAsInTheWorkedExample) {
  EXPECT_EQ(scramble_name_byte('a', 1, 0), 0xA0);
  EXPECT_EQ(scramble_name_byte('b', 1, 1), 0xA0);
  EXPECT_EQ(scramble_name_byte('c', 1, 2), 0xA0);
  // A space gives DFh, and entry 7 adds 14, so the eight bytes run from EDh to F4h.
  for (int j = 0; j < NAME_LENGTH; ++j) EXPECT_EQ(scramble_name_byte(' ', 7, j), 0xED + j) << "position " << j;
  // Every byte value must survive at every place, not just letters, because sums past FFh wrap
  // around. ASSERT stops at the first mismatch instead of printing up to 16384 of them.
  for (int k = 0; k < HIGH_SCORE_COUNT; ++k)
    for (int j = 0; j < NAME_LENGTH; ++j)
      for (int c = 0; c < 256; ++c)
        ASSERT_EQ(unscramble_name_byte(scramble_name_byte(static_cast<uint8_t>(c), k, j), k, j), c);
}

TEST(RecordFormat, FreshRecordHasTheExactBytes) {
  EXPECT_EQ(encode_record(fresh_table(), 0), FRESH_RECORD);
  // Decoding starts from the literal bytes, not from the encoder's output, so an error made alike
  // in both directions would still show.
  const ScoreTable decoded = decode_record(FRESH_RECORD);
  for (int k = 0; k < HIGH_SCORE_COUNT; ++k) {
    EXPECT_STREQ(decoded[k].name, "Zelmot  ");
    EXPECT_EQ(decoded[k].score, DEFAULT_SCORES[k]);
  }
}

// A table read from a file and written back must not alter it, even when the names and scores in
// it are nonsense. The fixed seed repeats the same 200 records on every run.
TEST(RecordFormat, AnyBytesDecodeAndEncodeBackUnchanged) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    RecordBytes record{};
    for (uint8_t& b : record) b = static_cast<uint8_t>(random());
    // The encoder writes the markers itself, so random values here could not come back.
    record[0] = record[1] = SCORE_RECORD_MARKER;
    const ScoreTable table = decode_record(record);
    for (const HighScoreEntry& e : table) ASSERT_EQ(e.name[NAME_LENGTH], '\0');
    // The table does not carry the reserved word, so it is fetched from the record's bytes and
    // handed to the encoder separately.
    const std::vector<uint8_t> file(record.begin(), record.end());
    ASSERT_EQ(encode_record(table, reserved_word_of(file)), record);
  }
}

TEST(RecordFormat, NameByteDecodingToZeroShortensTheNameButKeepsAllEightBytes) {
  // 2 skips the markers and each entry takes 12 bytes, so this is byte 29. The sum 106h is cut to
  // 06h, which replaces the 'm' of "Zelmot".
  RecordBytes record = encode_record(fresh_table(), 0);
  // Entry 2, position 3: the stored byte that decodes to 0 is FFh + 2*2 + 3.
  record[2 + 12 * 2 + 3] = static_cast<uint8_t>(0xFF + 4 + 3);
  const ScoreTable table = decode_record(record);
  EXPECT_STREQ(table[2].name, "Zel");
  // The string comparison above stops at the zero; this one proves that the bytes behind it are
  // still there.
  EXPECT_EQ(std::memcmp(table[2].name, "Zel\0ot  ", 8), 0);
  EXPECT_EQ(encode_record(table, 0), record);
}

TEST(RecordFormat, FindsTheRecordOnlyWhenBothMarkersEndTheFile) {
  struct Case {
    const char* what;
    std::size_t size;
    int first_marker_at;  // from the end; 0 for none
    int second_marker_at;
    bool present;
  };
  // Positions count back from the end: in 300 bytes, 100 and 99 mean indexes 200 and 201. One byte
  // off, index 200 still holds a marker but 201 holds filler, so testing a single byte would be
  // fooled.
  const Case cases[] = {
      {"both markers", 300, 100, 99, true},
      {"exactly one record", 100, 100, 99, true},
      {"first marker only", 300, 100, 0, false},
      {"second marker only", 300, 0, 99, false},
      {"markers one byte off", 300, 101, 100, false},
      {"shorter than a record", 99, 99, 98, false},
      {"empty", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> file(c.size, 0x55);
    if (c.first_marker_at != 0) file[c.size - c.first_marker_at] = SCORE_RECORD_MARKER;
    if (c.second_marker_at != 0) file[c.size - c.second_marker_at] = SCORE_RECORD_MARKER;
    EXPECT_EQ(has_record(file), c.present) << c.what;
    if (!c.present) {
      // Without a record the reader falls back to the default table.
      EXPECT_EQ(table_in_file(file), fresh_table()) << c.what;
    }
  }
}

TEST(RecordFormat, RecordReplacesTheOldOneOrFollowsWhateverTheFileEndsWith) {
  const std::vector<uint8_t> program(500, 0x90);
  RecordBytes record = encode_record(fresh_table(), 0);

  std::vector<uint8_t> file = with_record(program, record);
  ASSERT_EQ(file.size(), 600u);
  EXPECT_TRUE(std::equal(program.begin(), program.end(), file.begin()));
  EXPECT_TRUE(std::equal(record.begin(), record.end(), file.begin() + 500));

  // Byte 10 is the low byte of the best score. Changing it shows that the second call overwrote
  // the old record, as the size stays 600 either way.
  record[10] = 0x77;
  file = with_record(file, record);
  ASSERT_EQ(file.size(), 600u);
  EXPECT_TRUE(std::equal(program.begin(), program.end(), file.begin()));
  EXPECT_EQ(file[510], 0x77);

  // A marker alone is not a record: it stays, and the record goes after it.
  std::vector<uint8_t> odd = program;
  // Index 400 is where the first marker of a record ending this 500-byte file would be, but 401
  // holds 90h. Taken for a record, it would leave the size at 500.
  odd[400] = SCORE_RECORD_MARKER;
  EXPECT_EQ(with_record(odd, record).size(), 600u);
}

TEST(RecordFormat, MergePlacesAResultAboveTheScoresItEquals) {
  const ScoreTable defaults = fresh_table();
  struct Case {
    const char* what;
    uint32_t score;
    int place;  // -1: not entered
  };
  // On a tie the newcomer goes first: 5000 takes place 2 and pushes the old 5000 to place 3. The
  // largest score would rank last if it were compared as a signed number.
  const Case cases[] = {
      {"above all", 25000, 0},
      {"equal to the best", 20000, 0},
      {"equal to the 3rd", 5000, 2},
      {"between 3rd and 4th", 3000, 3},
      {"equal to the last", 100, 7},
      {"below all", 99, -1},
      {"zero", 0, -1},
      {"largest score", 4294967295u, 0},
  };
  for (const Case& c : cases) {
    const ScoreTable merged = merge_result(defaults, make_entry("Player  ", c.score));
    if (c.place < 0) {
      EXPECT_EQ(merged, defaults) << c.what;
      continue;
    }
    for (int k = 0; k < HIGH_SCORE_COUNT; ++k) {
      // Entries below the new one move down by one, and the old last entry drops out.
      const HighScoreEntry expected = k < c.place    ? defaults[k]
                                      : k == c.place ? make_entry("Player  ", c.score)
                                                     : defaults[k - 1];
      EXPECT_EQ(merged[k], expected) << c.what << ", place " << k;
    }
  }
}

// The scrambling depends on the entry number, so moving an entry down changes its stored name
// bytes too.
TEST(RecordFormat, NewBestRescramblesEveryName) {
  const RecordBytes before = encode_record(fresh_table(), 0);
  const RecordBytes after = encode_record(merge_result(fresh_table(), make_entry("Player  ", 30000)), 0);
  // Entry k + 1 now holds the old entry k: the same letters scrambled two higher.
  for (int k = 0; k < HIGH_SCORE_COUNT - 1; ++k)
    for (int j = 0; j < NAME_LENGTH; ++j)
      EXPECT_EQ(after[2 + 12 * (k + 1) + j], static_cast<uint8_t>(before[2 + 12 * k + j] + 2));
  // The loop covers entries 1 to 7 only; this checks the newcomer's first letter in entry 0.
  EXPECT_EQ(after[2], scramble_name_byte('P', 0, 0));
}

}  // namespace
