// The build's carry-over of the record from the last built zelmot.exe to the newly linked one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "record_test_support.h"
#include "tests/support/run_program.h"

namespace {

const std::filesystem::path carry_tool = std::filesystem::path(ZELMOT_EXE_PATH).parent_path() / "carry_record";

// Runs the tool; what it printed is in carry.txt.
int carry(const std::string& arguments) {
  return std::system((carry_tool.string() + " " + arguments + " > carry.txt").c_str());
}
std::string printed() { return test::read_text("carry.txt"); }

using CarryRecord = InScratchDir;

TEST_F(CarryRecord, NewlyLinkedProgramGetsTheOldRecord) {
  const RecordBytes record = encode_record(merge_result(fresh_table(), {{'K', 'e', 'p', 't'}, 777777}), 5);
  write_bytes("old.exe", with_record(program_image(3000), record));
  ASSERT_EQ(carry("save old.exe kept.record"), 0);
  EXPECT_EQ(printed(), "Keeping the best results of the previous old.exe\n");
  write_bytes("new.exe", program_image(5000));  // the linker's output
  ASSERT_EQ(carry("restore kept.record new.exe"), 0);
  EXPECT_EQ(printed(), "Carried the best results over to the new new.exe\n");

  EXPECT_EQ(read_bytes("new.exe"), with_record(program_image(5000), record));
  EXPECT_FALSE(std::filesystem::exists("kept.record"));
  // Run again (a relink without changes) it adds nothing.
  ASSERT_EQ(carry("restore kept.record new.exe"), 0);
  EXPECT_EQ(read_bytes("new.exe").size(), 5100u);
}

// A record cut short (a build folder's file cut by a full disk, say) goes over as what could be
// read of it, whole again, rather than being lost to a fresh one.
TEST_F(CarryRecord, ADamagedRecordGoesOverWhole) {
  const ScoreTable table = merge_result(fresh_table(), {{'K', 'e', 'p', 't'}, 777777});
  const std::vector<uint8_t> old = with_record(program_image(3000), encode_record(table, 0));
  write_bytes("old.exe", std::vector<uint8_t>(old.begin(), old.end() - 40));
  ASSERT_EQ(carry("save old.exe kept.record"), 0);
  write_bytes("new.exe", program_image(5000));
  ASSERT_EQ(carry("restore kept.record new.exe"), 0);
  const ScoreTable kept = table_in_file(read_bytes("new.exe"));
  EXPECT_EQ(kept[0], table[0]);
  EXPECT_EQ(read_bytes("new.exe").size(), 5100u);
}

// A link where the store goes (planted, or left by anything) is replaced, not written through.
TEST_F(CarryRecord, TheStoreIsMadeAnewNotWrittenThroughALink) {
  const RecordBytes record = encode_record(fresh_table(), 0);
  write_bytes("old.exe", with_record(program_image(3000), record));
  std::ofstream("victim") << "someone else's file";
  std::filesystem::create_symlink("victim", "kept.record");
  ASSERT_EQ(carry("save old.exe kept.record"), 0);
  EXPECT_EQ(test::read_text("victim"), "someone else's file");
  EXPECT_FALSE(std::filesystem::is_symlink("kept.record"));
  EXPECT_EQ(read_bytes("kept.record"), std::vector<uint8_t>(record.begin(), record.end()));
}

TEST_F(CarryRecord, NothingIsCarriedWithoutARecord) {
  write_bytes("old.exe", program_image(3000));  // built but never run
  ASSERT_EQ(carry("save old.exe kept.record"), 0);
  EXPECT_FALSE(std::filesystem::exists("kept.record"));
  EXPECT_EQ(printed(), "");
  ASSERT_EQ(carry("save missing.exe kept.record"), 0);  // the first build
  EXPECT_FALSE(std::filesystem::exists("kept.record"));
  EXPECT_EQ(printed(), "");

  write_bytes("new.exe", program_image(5000));
  ASSERT_EQ(carry("restore kept.record new.exe"), 0);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(read_bytes("new.exe"), program_image(5000));
}

}  // namespace
