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
  // Access 0 is enough to query a file's metadata, and sharing read, write and delete keeps this
  // handle from shutting out others that use the file.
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
  // ASSERT stops the test here, before std::equal could read past the end of a file that came out
  // too short.
  ASSERT_EQ(file.size(), program.size() + SCORE_RECORD_SIZE);
  EXPECT_TRUE(std::equal(program.begin(), program.end(), file.begin()));
  EXPECT_EQ(last_record(file), encode_record(fresh_table(), 0));

  // The second start must recognise the record that the first one appended; a miss would add
  // another 100 bytes.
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
  // Offsets 100 and 99 from the end are where a whole record's two markers stand. Here only
  // pattern bytes surround the single marker, unlike the one-marker cases of
  // ADamagedRecordKeepsWhatCanBeRead, whose entries are intact.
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

// The file starts with a table unlike the defaults and a last word other than 0, so both
// expectations can fail: the entries must change back while 0x3412 survives. A save treats that
// word differently and sets it to 0.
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
  // The reset overwrites the record that ensure_score_record has just appended; a second append
  // would make 4200 bytes instead of 4100.
  write_fresh_score_record(true);
  const std::vector<uint8_t> file = program_file_bytes();
  ASSERT_EQ(file.size(), program.size() + SCORE_RECORD_SIZE);
  EXPECT_EQ(last_record(file), encode_record(fresh_table(), 0));
}

// A tie goes to the newer result: 5000 enters at index 2, the stored 5000 moves to index 3 and the
// last entry drops out, which leaves the former seventh score, 200, at index 7.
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
  // Equal bytes cannot tell an untouched file from one rewritten with the same contents, so the
  // file's identity is noted as well.
  const uint64_t inode = inode_of("zelmot.exe");
  load_high_scores();
  play("Pelkin  ", 0);
  EXPECT_EQ(program_file_bytes(), before);
  // Not even rewritten: nothing would change.
  EXPECT_EQ(inode_of("zelmot.exe"), inode);
  EXPECT_FALSE(score_record_save_failed());
}

// The scrambling takes the entry's number and the byte's position, so a name that changes place
// cannot be carried over as stored bytes; it has to be scrambled again for its new entry.
TEST_F(ScoreRecord, NewBestIsStoredWithEveryNameRescrambled) {
  write_program_file(program_image());
  ensure_score_record();
  play("Champion", 4294967295u);
  const RecordBytes record = last_record(program_file_bytes());
  EXPECT_EQ(record[2], scramble_name_byte('C', 0, 0));
  // The old best, "Zelmot  " now in entry 1.
  const uint8_t moved[8] = {0xA7, 0x9D, 0x97, 0x97, 0x96, 0x92, 0xE7, 0xE8};
  // Each entry takes 12 bytes after the two markers, 8 of name and 4 of score, so entry 1's name
  // starts at 2 + 12 = 14.
  EXPECT_EQ(std::memcmp(record.data() + 14, moved, 8), 0);
  EXPECT_EQ(record[10], 0xFF);
  EXPECT_EQ(record[13], 0xFF);
  load_high_scores();
  EXPECT_EQ(records.high_scores[0], make_entry("Champion", 4294967295u));
  EXPECT_EQ(records.high_scores[7], make_entry("Zelmot  ", 200));
}

TEST_F(ScoreRecord, SavingWritesAllEightBytesOfANameShortenedByAZeroByte) {
  RecordBytes record = encode_record(fresh_table(), 0);
  // Index 29 is byte 3 of entry 2's name. The sum is 0x106 and the cast keeps 0x06, the scrambled
  // form of a zero byte at that place.
  record[2 + 12 * 2 + 3] = static_cast<uint8_t>(0xFF + 4 + 3);  // entry 2 decodes as "Zel\0ot  "
  write_program_file(with_record(program_image(), record));
  load_high_scores();
  EXPECT_STREQ(records.high_scores[2].name, "Zel");

  play("Top     ", 30000);  // entry 2 moves to place 3
  const RecordBytes stored = last_record(program_file_bytes());
  const char expected[8] = {'Z', 'e', 'l', '\0', 'o', 't', ' ', ' '};
  // Saving the name as a C string would stop after "Zel" and lose the "ot  " behind the zero, so
  // all eight bytes are compared, each scrambled for entry 3.
  for (int j = 0; j < NAME_LENGTH; ++j)
    EXPECT_EQ(stored[2 + 12 * 3 + j], scramble_name_byte(static_cast<uint8_t>(expected[j]), 3, j));
}

// Saving the table loaded at the start would lose the other copy's 15000. The save merges into
// what the file holds by then, so 12000 lands third, behind 20000 and 15000, and the merged table
// also replaces the one in memory.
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

namespace {

// A table of eight players, every score above the fresh record's, so that entries a damage
// cuts off (the fresh record's at their places) rank below the ones read.
ScoreTable players_table() {
  const char* names[HIGH_SCORE_COUNT] = {"Ann     ", "Bob     ", "Cy      ", "Di      ",
                                         "Ed      ", "Flo     ", "Gus     ", "Hal     "};
  ScoreTable table{};
  for (int k = 0; k < HIGH_SCORE_COUNT; ++k) table[k] = make_entry(names[k], 90000 - 10000 * static_cast<uint32_t>(k));
  return table;
}

// The players' first `read` entries, the fresh record's after them.
ScoreTable first_entries(int read) {
  // With `read` at 4, entries 0 to 3 are the players' and 4 to 7 the fresh record's; each keeps
  // its own place and nothing is shifted.
  ScoreTable table = fresh_table();
  const ScoreTable players = players_table();
  std::copy_n(players.begin(), read, table.begin());
  return table;
}

}  // namespace

// A record damaged by a changed byte or a file cut short keeps what can be read, says so once
// and is stored whole by the next save; remains that cannot be read are copied beside the file
// before a fresh record follows them.
TEST_F(ScoreRecord, ADamagedRecordKeepsWhatCanBeRead) {
  const std::vector<uint8_t> program = program_image();
  const std::vector<uint8_t> sound = with_record(program, encode_record(players_table(), 0));
  const auto flipped = [&](std::size_t from_end) {
    std::vector<uint8_t> bytes = sound;
    // XOR with a non-zero mask always changes the byte, so a flipped marker can no longer match.
    bytes[bytes.size() - from_end] ^= 0x40;
    return bytes;
  };
  const auto cut = [&](std::size_t n) {
    return std::vector<uint8_t>(sound.begin(), sound.end() - static_cast<std::ptrdiff_t>(n));
  };
  enum class Seen { read, set_aside, nothing };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    Seen seen;
    int entries;  // read: whole entries kept
    const char* said;
  };
  // A cut of n bytes leaves 100 - n, two of them markers, so the whole entries are (98 - n) / 12
  // rounded down, at most 8: 95 / 12 gives 7 for n = 3, 48 / 12 gives 4 for 50, 12 / 12 gives 1
  // for 86 and 11 / 12 gives 0 for 87.
  const Case cases[] = {
      {"first marker changed", flipped(100), Seen::read, 8, "one of its two marker bytes is changed"},
      {"second marker changed", flipped(99), Seen::read, 8, "one of its two marker bytes is changed"},
      {"cut by 1 byte", cut(1), Seen::read, 8, "its last byte is missing"},
      {"cut into the last score", cut(3), Seen::read, 7, "its last 3 bytes are missing"},
      {"cut by 50 bytes", cut(50), Seen::read, 4, "its last 50 bytes are missing"},
      {"one entry left", cut(86), Seen::read, 1, "its last 86 bytes are missing"},
      {"no whole entry left", cut(87), Seen::set_aside, 0, "its last 87 bytes are missing"},
      {"the markers alone left", cut(98), Seen::set_aside, 0, "its last 98 bytes are missing"},
      // Nothing of a record is left to know it by: a first marker, or only the program's bytes.
      {"one marker left", cut(99), Seen::nothing, 0, ""},
      {"cut into the program", cut(150), Seen::nothing, 0, ""},
  };
  for (const Case& c : cases) {
    records = RecordsState{};
    // A set-aside file from an earlier case could push the next one to a numbered name, and would
    // fail the checks for no leftovers.
    for (const std::string& name : leftovers()) std::filesystem::remove(dir_ / name);
    write_program_file(c.bytes);
    testing::internal::CaptureStderr();
    ensure_score_record();
    load_high_scores();
    // The second load must stay quiet about damage already reported; the newline count below
    // allows one message for the start and both loads.
    load_high_scores();
    const std::string said = testing::internal::GetCapturedStderr();
    const std::vector<uint8_t> started = program_file_bytes();

    if (c.seen == Seen::read) {
      EXPECT_EQ(started, c.bytes) << c.what << ": nothing appended";
      EXPECT_EQ(records.high_scores, first_entries(c.entries)) << c.what;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
      EXPECT_NE(said.find("is damaged (" + std::string(c.said)), std::string::npos) << c.what << ": " << said;
      EXPECT_NE(said.find("keeps the " + std::to_string(c.entries) + " results"), std::string::npos) << said;
      // With a sound record such a result causes no write, so here the damage alone makes the save
      // store the table. The whole record goes back to where the old one began, and a cut file
      // regains its full size.
      play("Pelkin  ", 0);  // enters nothing, but stores the table whole
      EXPECT_EQ(program_file_bytes(), with_record(program, encode_record(first_entries(c.entries), 0))) << c.what;
      EXPECT_TRUE(leftovers().empty()) << c.what;
      continue;
    }
    // Whatever the file ended with stays where it is, and a fresh record follows.
    EXPECT_EQ(records.high_scores, fresh_table()) << c.what;
    ASSERT_EQ(started.size(), c.bytes.size() + SCORE_RECORD_SIZE) << c.what;
    EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), started.begin())) << c.what;
    EXPECT_EQ(last_record(started), encode_record(fresh_table(), 0)) << c.what;
    if (c.seen == Seen::nothing) {
      EXPECT_EQ(said, "") << c.what;
      EXPECT_TRUE(leftovers().empty()) << c.what;
      continue;
    }
    EXPECT_NE(said.find("cannot be read (" + std::string(c.said)), std::string::npos) << c.what << ": " << said;
    EXPECT_NE(said.find("kept in zelmot.exe.unread-record"), std::string::npos) << c.what << ": " << said;
    // The slice starts where the record began in the sound file and is as long as what the cut
    // left of it: for 87 bytes cut, 4013 + 100 - 4100 = 13 bytes.
    const std::vector<uint8_t> remains(
        sound.end() - SCORE_RECORD_SIZE,
        sound.end() - SCORE_RECORD_SIZE +
            static_cast<std::ptrdiff_t>(c.bytes.size() + SCORE_RECORD_SIZE - sound.size()));
    EXPECT_EQ(read_bytes(dir_ / "zelmot.exe.unread-record"), remains) << c.what;
  }
}

// Two markers and three more bytes hold no whole entry, so these remains have to be set aside. A
// file that already holds the same bytes is used again; files with other contents are left alone
// and the next number is taken.
TEST_F(ScoreRecord, RemainsSetAsideAgainKeepTheirFileOrTakeTheNext) {
  std::vector<uint8_t> remains = {SCORE_RECORD_MARKER, SCORE_RECORD_MARKER, 1, 2, 3};
  std::vector<uint8_t> bytes = program_image();
  bytes.insert(bytes.end(), remains.begin(), remains.end());
  write_bytes(dir_ / "zelmot.exe.unread-record", remains);   // a start that could not append
  write_bytes(dir_ / "zelmot.exe.unread-record-2", {9, 9});  // other remains
  write_program_file(bytes);
  testing::internal::CaptureStderr();
  ensure_score_record();
  // The comma ends the name in the search, so a message naming a numbered file would not match.
  EXPECT_NE(testing::internal::GetCapturedStderr().find("kept in zelmot.exe.unread-record,"), std::string::npos);
  EXPECT_EQ(leftovers().size(), 2u);

  // One more byte makes the remains differ from both existing files, so neither can serve and
  // number 3 comes next.
  remains.push_back(4);
  bytes = program_image();
  bytes.insert(bytes.end(), remains.begin(), remains.end());
  write_program_file(bytes);
  testing::internal::CaptureStderr();
  ensure_score_record();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("kept in zelmot.exe.unread-record-3,"), std::string::npos);
  EXPECT_EQ(read_bytes(dir_ / "zelmot.exe.unread-record-3"), remains);
}

// Results out of order (another program wrote them, or a byte changed in a score) are ranked
// when read: a small result goes below the large ones instead of pushing the largest out.
TEST_F(ScoreRecord, AnUnsortedTableIsRankedWhenRead) {
  // 4000000000 is above the signed 32-bit maximum of 2147483647, so a signed comparison would rank
  // it last instead of first.
  ScoreTable unsorted = fresh_table({5, 4000000000u, 300, 300, 200, 100, 50, 7});
  std::memcpy(unsorted[2].name, "First   ", NAME_LENGTH);
  std::memcpy(unsorted[3].name, "Second  ", NAME_LENGTH);
  std::memcpy(unsorted[7].name, "\x01\xFE\x1B\x02\x03\x04\x05\x06", NAME_LENGTH);  // no name, but kept
  write_program_file(with_record(program_image(), encode_record(unsorted, 0)));
  testing::internal::CaptureStderr();
  ensure_score_record();
  load_high_scores();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("is damaged (its results are out of order)"), std::string::npos) << said;
  EXPECT_EQ(records.high_scores[0].score, 4000000000u);
  EXPECT_STREQ(records.high_scores[1].name, "First   ") << "equal scores keep their order";
  EXPECT_STREQ(records.high_scores[2].name, "Second  ");

  // Ranked, the table reads 4000000000, 300, 300, 200, 100, 50, 7, 5; 13 enters above the 7 and
  // pushes out the 5, the smallest result rather than the one stored last.
  play("Pelkin  ", 13);
  const ScoreTable stored = table_in_file(program_file_bytes());
  const uint32_t expected[HIGH_SCORE_COUNT] = {4000000000u, 300, 300, 200, 100, 50, 13, 7};
  for (int k = 0; k < HIGH_SCORE_COUNT; ++k) EXPECT_EQ(stored[k].score, expected[k]) << "entry " << k;
  EXPECT_STREQ(stored[6].name, "Pelkin  ");
  EXPECT_EQ(stored[7], unsorted[7]);
}
