#include "records/score_record.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/engine_state.h"
#include "machine/machine.h"
#include "machine/window_title.h"
#include "records/program_file.h"
#include "records/records_state.h"

namespace {

void report_write_failure(const program_file::UpdateResult& failure) {
  if (records.write_failure_reported) return;
  records.write_failure_reported = true;
  // The lock is only held that long by a copy that is stopped or hung in its save.
  const char* reason = !failure.why.empty()           ? failure.why.c_str()
                       : failure.error == EWOULDBLOCK ? "another copy of the game is saving"
                                                      : std::strerror(failure.error);
  std::fprintf(stderr,
               "zelmot: cannot store the best results in %s: %s; this run's results are "
               "kept only until the program ends\n",
               PROGRAM_FILE_NAME, reason);
  pc::set_window_note("the best results cannot be saved");
}

// A save puts a new file in place of the old one, so other names (hard links) of the old file
// keep the old table.
void report_link_split(uint64_t other_names) {
  if (other_names == 0 || records.link_split_reported) return;
  records.link_split_reported = true;
  std::fprintf(stderr,
               "zelmot: %s had %llu other name%s (hard links); the best results are now stored "
               "in a file of its own, and the other names keep the old ones\n",
               PROGRAM_FILE_NAME, static_cast<unsigned long long>(other_names), other_names == 1 ? "" : "s");
}

// While another copy of the game holds the lock, the window goes on taking its events.
void keep_window_responsive() {
  if (pc::machine_installed()) pc::machine().stay_responsive();
}

program_file::UpdateResult update_program_file(const program_file::Builder& build) {
  const program_file::UpdateResult result = program_file::update_file(PROGRAM_FILE_NAME, build, keep_window_responsive);
  if (result.status == program_file::UpdateStatus::written) report_link_split(result.other_names);
  return result;
}

ScoreTable with_unsaved_results(ScoreTable table) {
  for (const HighScoreEntry& result : records.unsaved_results) table = merge_result(table, result);
  return table;
}

}  // namespace

void ensure_score_record() {
  const program_file::ReadResult end = program_file::read_file_end(PROGRAM_FILE_NAME, SCORE_RECORD_SIZE);
  // The reserved word of a present record is not used.
  if (end.error == 0 && has_record(end.bytes)) return;
  write_fresh_score_record(false);
}

void write_fresh_score_record(bool overwrite) {
  std::array<uint32_t, HIGH_SCORE_COUNT> scores{};
  std::transform(records.high_scores.begin(), records.high_scores.end(), scores.begin(),
                 [](const HighScoreEntry& entry) { return entry.score; });
  const ScoreTable fresh = fresh_table(scores);
  ScoreTable stored = fresh;
  const program_file::UpdateResult result =
      update_program_file([&](std::span<const uint8_t> current) -> std::optional<std::vector<uint8_t>> {
        if (!has_record(current)) return with_record(current, encode_record(fresh, 0));
        if (overwrite) return with_record(current, encode_record(fresh, reserved_word_of(current)));
        // Another copy of the program appended one since we looked.
        stored = table_in_file(current);
        return std::nullopt;
      });
  if (result.status == program_file::UpdateStatus::failed) {
    if (overwrite) records.reset_failed = true;
    report_write_failure(result);
    return;
  }
  records.stored_table = stored;
}

void load_high_scores() {
  const program_file::ReadResult end = program_file::read_file_end(PROGRAM_FILE_NAME, SCORE_RECORD_SIZE);
  // A file that cannot be read leaves the table last read; nothing is lost by that.
  if (end.error == 0) records.stored_table = table_in_file(end.bytes);
  records.high_scores = with_unsaved_results(records.stored_table);
}

void save_result() {
  HighScoreEntry result{};
  std::memcpy(result.name, records.player_name, NAME_LENGTH);
  result.score = engine.score;
  engine.score = 0;

  // Merged into the record as it is in the file under the lock, not into the table loaded
  // before the game: another copy of the program may have stored results since.
  std::optional<ScoreTable> on_disk;
  ScoreTable merged{};
  const program_file::UpdateResult outcome = update_program_file([&](std::span<const uint8_t> current) {
    on_disk = table_in_file(current);
    merged = merge_result(with_unsaved_results(*on_disk), result);
    return std::optional(with_record(current, encode_record(merged, 0)));
  });
  if (outcome.status != program_file::UpdateStatus::failed) {
    records.stored_table = merged;
    records.unsaved_results.clear();
    records.high_scores = merged;
    return;
  }

  if (on_disk) records.stored_table = *on_disk;
  const ScoreTable known = with_unsaved_results(records.stored_table);
  const ScoreTable entered = merge_result(known, result);
  // A result that does not enter the table is not lost by the failed write (which then only
  // had the reserved word to clear).
  if (entered != known) records.unsaved_results.push_back(result);
  if (score_record_save_failed()) report_write_failure(outcome);
  records.high_scores = entered;
}

bool score_record_save_failed() { return !records.unsaved_results.empty() || records.reset_failed; }
