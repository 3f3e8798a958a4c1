// Helpers of the record tests: files as bytes, entries, a game's result, and a scratch
// directory made current for the test with the records state put back to its start.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "records/record_format.h"

std::vector<uint8_t> read_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
// Bytes that stand for the program image.
std::vector<uint8_t> program_image(std::size_t size = 4000);
RecordBytes last_record(const std::vector<uint8_t>& file);
HighScoreEntry make_entry(const char* name, uint32_t score);
// The end of a game: `name` is the player's, `score` the result, saved as after a game.
void play(const char* name, uint32_t score);

class InScratchDir : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::vector<uint8_t> program_file_bytes() const { return read_bytes(dir_ / "zelmot.exe"); }
  void write_program_file(const std::vector<uint8_t>& bytes) const { write_bytes(dir_ / "zelmot.exe", bytes); }
  // Files in the scratch directory other than zelmot.exe and its lock file.
  std::vector<std::string> leftovers() const;

  std::filesystem::path dir_;

 private:
  std::filesystem::path previous_dir_;
};
