// Creating, resetting, loading and merging the record in a program file.
#include "records/score_record.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <cstring>

#include "engine/engine_state.h"
#include "record_test_support.h"
#include "records/records_state.h"

namespace {

// Which file the name stands for: a rewrite gives the name a new one.
uint64_t inode_of(const char* path) {
#ifdef _WIN32
  const HANDLE file =
      CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  GetFileInformationByHandle(file, &info);
  CloseHandle(file);
  return (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
#else
  struct stat info {};
  ::stat(path, &info);
  return info.st_ino;
#endif
}

using ScoreRecord = InScratchDir;

TEST_F(ScoreRecord, FirstStartAppendsAFreshRecordAndLaterStartsDoNot) {
  const std::vector<uint8_t> program = program_image();
  write_program_file(program);

  ensure_score_record();
  std::vector<uint8_t> file = program_file_bytes();
  ASSERT_EQ(file.size(), program.size() + SCORE_RECORD_SIZE);
  EXPECT_TRUE(std::equal(program.begin(), program.end(), file.begin()));
  EXPECT_EQ(last_record(file), encode_record(fresh_table(), 0));

  ensure_score_record();
  EXPECT_EQ(program_file_bytes(), file);
  load_high_scores();
  EXPECT_EQ(records.high_scores, fresh_table());
}

TEST_F(ScoreRecord, FilesWithoutBothMarkersGetAFreshRecordAfterTheirLastByte) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> first_only = program_image();
  first_only[first_only.size() - 100] = SCORE_RECORD_MARKER;
  std::vector<uint8_t> second_only = program_image();
  second_only[second_only.size() - 99] = SCORE_RECORD_MARKER;
  const Case cases[] = {
      {"first marker only", first_only},
      {"second marker only", second_only},
      {"shorter than a record", program_image(40)},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    records = RecordsState{};
    write_program_file(c.bytes);
    load_high_scores();  // a file with no record shows the defaults
    EXPECT_EQ(records.high_scores, fresh_table()) << c.what;

    ensure_score_record();
    ensure_score_record();
    const std::vector<uint8_t> file = program_file_bytes();
    ASSERT_EQ(file.size(), c.bytes.size() + SCORE_RECORD_SIZE) << c.what;
    EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), file.begin())) << c.what;
    EXPECT_EQ(last_record(file), encode_record(fresh_table(), 0)) << c.what;
  }
}

TEST_F(ScoreRecord, ResetRestoresTheDefaultsInPlaceAndKeepsTheLastTwoBytes) {
  ScoreTable played = fresh_table();
  played = merge_result(played, make_entry("Winner  ", 90000));
  std::vector<uint8_t> file = with_record(program_image(), encode_record(played, 0x3412));
  write_program_file(file);

  ensure_score_record();
  write_fresh_score_record(true);
  const std::vector<uint8_t> reset = program_file_bytes();
  ASSERT_EQ(reset.size(), file.size());
  EXPECT_EQ(last_record(reset), encode_record(fresh_table(), 0x3412));
  load_high_scores();
  EXPECT_EQ(records.high_scores, fresh_table());
}

TEST_F(ScoreRecord, ResetWithoutARecordLeavesExactlyOneFreshRecord) {
  const std::vector<uint8_t> program = program_image();
  write_program_file(program);
  ensure_score_record();
  write_fresh_score_record(true);
  const std::vector<uint8_t> file = program_file_bytes();
  ASSERT_EQ(file.size(), program.size() + SCORE_RECORD_SIZE);
  EXPECT_EQ(last_record(file), encode_record(fresh_table(), 0));
}

TEST_F(ScoreRecord, ResultEqualToTheThirdScoreBecomesTheThird) {
  write_program_file(program_image());
  ensure_score_record();
  load_high_scores();
  play("Equal   ", 5000);
  EXPECT_EQ(engine.score, 0u);
  load_high_scores();
  EXPECT_STREQ(records.high_scores[2].name, "Equal   ");
  EXPECT_EQ(records.high_scores[2].score, 5000u);
  EXPECT_EQ(records.high_scores[3], make_entry("Zelmot  ", 5000));
  EXPECT_EQ(records.high_scores[7], make_entry("Zelmot  ", 200));
}

TEST_F(ScoreRecord, ResultThatEntersNothingLeavesTheFileByteForByte) {
  write_program_file(program_image());
  ensure_score_record();
  const std::vector<uint8_t> before = program_file_bytes();
  const uint64_t inode = inode_of("zelmot.exe");
  load_high_scores();
  play("Pelkin  ", 0);
  EXPECT_EQ(program_file_bytes(), before);
  // Not even rewritten: nothing would change.
  EXPECT_EQ(inode_of("zelmot.exe"), inode);
  EXPECT_FALSE(score_record_save_failed());
}

TEST_F(ScoreRecord, NewBestIsStoredWithEveryNameRescrambled) {
  write_program_file(program_image());
  ensure_score_record();
  play("Champion", 4294967295u);
  const RecordBytes record = last_record(program_file_bytes());
  EXPECT_EQ(record[2], scramble_name_byte('C', 0, 0));
  // The old best, "Zelmot  " now in entry 1.
  const uint8_t moved[8] = {0xA7, 0x9D, 0x97, 0x97, 0x96, 0x92, 0xE7, 0xE8};
  EXPECT_EQ(std::memcmp(record.data() + 14, moved, 8), 0);
  EXPECT_EQ(record[10], 0xFF);
  EXPECT_EQ(record[13], 0xFF);
  load_high_scores();
  EXPECT_EQ(records.high_scores[0], make_entry("Champion", 4294967295u));
  EXPECT_EQ(records.high_scores[7], make_entry("Zelmot  ", 200));
}

TEST_F(ScoreRecord, SavingWritesAllEightBytesOfANameShortenedByAZeroByte) {
  RecordBytes record = encode_record(fresh_table(), 0);
  record[2 + 12 * 2 + 3] = static_cast<uint8_t>(0xFF + 4 + 3);  // entry 2 decodes as "Zel\0ot  "
  write_program_file(with_record(program_image(), record));
  load_high_scores();
  EXPECT_STREQ(records.high_scores[2].name, "Zel");

  play("Top     ", 30000);  // entry 2 moves to place 3
  const RecordBytes stored = last_record(program_file_bytes());
  const char expected[8] = {'Z', 'e', 'l', '\0', 'o', 't', ' ', ' '};
  for (int j = 0; j < NAME_LENGTH; ++j)
    EXPECT_EQ(stored[2 + 12 * 3 + j], scramble_name_byte(static_cast<uint8_t>(expected[j]), 3, j));
}

TEST_F(ScoreRecord, SaveMergesIntoTheRecordAsItIsNowAndClearsTheReservedWord) {
  write_program_file(with_record(program_image(), encode_record(fresh_table(), 0xBEEF)));
  load_high_scores();
  // Another copy of the game stores a result while this one plays.
  write_program_file(
      with_record(program_image(), encode_record(merge_result(fresh_table(), make_entry("Other   ", 15000)), 7)));
  play("Mine    ", 12000);
  const std::vector<uint8_t> file = program_file_bytes();
  const ScoreTable stored = table_in_file(file);
  EXPECT_EQ(stored[0], make_entry("Zelmot  ", 20000));
  EXPECT_EQ(stored[1], make_entry("Other   ", 15000));
  EXPECT_EQ(stored[2], make_entry("Mine    ", 12000));
  EXPECT_EQ(reserved_word_of(file), 0);
  EXPECT_EQ(records.high_scores, stored);
}

}  // namespace
