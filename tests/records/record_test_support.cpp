/*
 * Gives the record tests raw files and a known start. Before each test the fixture enters a
 * scratch directory and puts back the globals `records` and `engine`, which the tests share with
 * the code they call. The byte helpers then build and read files there, and play sets those
 * globals before it hands over to save_result. TearDown has to leave the directory before it
 * removes it.
 */
#include "record_test_support.h"

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/engine_state.h"
#include "records/program_file.h"
#include "records/records_state.h"
#include "records/score_record.h"
#include "tests/support/temp_dir.h"

std::vector<uint8_t> read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> program_image(std::size_t size) {
  std::vector<uint8_t> bytes(size);
  // Neighbouring bytes differ by 7 modulo 256, so the pattern never holds two equal bytes in a
  // row, as a record's two markers are.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  return bytes;
}

RecordBytes last_record(const std::vector<uint8_t>& file) {
  RecordBytes record{};
  // A file shorter than a record yields all zeros.
  if (file.size() >= SCORE_RECORD_SIZE) std::copy(file.end() - SCORE_RECORD_SIZE, file.end(), record.begin());
  return record;
}

HighScoreEntry make_entry(const char* name, uint32_t score) {
  HighScoreEntry entry{};
  std::strncpy(entry.name, name, NAME_LENGTH);
  entry.score = score;
  return entry;
}

void play(const char* name, uint32_t score) {
  // Copies exactly NAME_LENGTH bytes, so callers pad shorter names with spaces.
  std::memcpy(records.player_name, name, NAME_LENGTH);
  engine.score = score;
  save_result();
}

void InScratchDir::SetUp() {
  dir_ = test::make_temp_dir("zelmot-records-");
  previous_dir_ = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  records = RecordsState{};
  engine = EngineState{};
  program_file::set_step_hook(nullptr);
}

void InScratchDir::TearDown() {
  program_file::set_step_hook(nullptr);
  std::filesystem::current_path(previous_dir_);
  // Gives the owner's rights back first, as remove_all needs them to empty the directory.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
  std::filesystem::remove_all(dir_);
}

std::vector<std::string> InScratchDir::leftovers() const {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(dir_)) {
    const std::string name = item.path().filename().string();
    if (name != "zelmot.exe" && name != "zelmot.exe.lock") names.push_back(name);
  }
  return names;
}
