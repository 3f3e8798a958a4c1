#include "records/score_record.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "engine/engine_state.h"
#include "machine/machine.h"
#include "machine/window_title.h"
#include "records/program_file.h"
#include "records/program_file_access.h"
#include "records/record_remains.h"
#include "records/records_state.h"

namespace {

// `why` when the save refused by a rule of its own, else the errno value `error`.
void report_write_failure(int error, const std::string& why = {}) {
  if (records.write_failure_reported) return;
  records.write_failure_reported = true;
  // The lock is only held that long by a copy that is stopped or hung in its save.
  const char* reason = !why.empty()           ? why.c_str()
                       : error == EWOULDBLOCK ? "another copy of the game is saving"
                                              : std::strerror(error);
  std::fprintf(stderr,
               "zelmot: cannot store the best results in %s: %s; this run's results are "
               "kept only until the program ends\n",
               records.program_file_path.c_str(), reason);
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
               records.program_file_path.c_str(), static_cast<unsigned long long>(other_names),
               other_names == 1 ? "" : "s");
}

// While another copy of the game holds the lock, the window goes on taking its events.
void keep_window_responsive() {
  if (pc::machine_installed()) pc::machine().stay_responsive();
}

program_file::UpdateResult update_program_file(const program_file::Builder& build) {
  const program_file::UpdateResult result =
      program_file::update_file(records.program_file_path.c_str(), build, keep_window_responsive);
  if (result.status == program_file::UpdateStatus::written) report_link_split(result.other_names);
  return result;
}

// A damaged record that could still be read: said once a run (the next save stores it whole).
void report_damage(const RecordFound& found) {
  if (found.condition != RecordCondition::damaged || records.damage_reported) return;
  records.damage_reported = true;
  std::fprintf(stderr,
               "zelmot: the record of best results in %s is damaged (%s); the table keeps the %d "
               "results that could be read, in order, and the next save stores it whole\n",
               records.program_file_path.c_str(), found.damage.c_str(), found.entries_read);
  pc::set_window_note("the best results were damaged; what could be read is kept");
}

// Remains of a record that cannot be read: copied beside the program file before a fresh record
// goes after them (where they stay too), so that they are not hidden behind it.
void set_aside_remains(const RecordFound& found, std::span<const uint8_t> file_end) {
  const std::string kept = keep_record_remains(records.program_file_path, file_end.subspan(found.start));
  const std::string where = kept.empty() ? "they stay in the file" : "they are kept in " + kept;
  std::fprintf(stderr,
               "zelmot: the end of %s holds the remains of a record of best results that cannot be "
               "read (%s); %s, and a fresh record follows them\n",
               records.program_file_path.c_str(), found.damage.c_str(), where.c_str());
}

ScoreTable with_unsaved_results(ScoreTable table) {
  for (const HighScoreEntry& result : records.unsaved_results) table = merge_result(table, result);
  return table;
}

}  // namespace

void ensure_score_record() {
  const program_file::ReadResult end =
      program_file::read_file_end(records.program_file_path.c_str(), SCORE_RECORD_SIZE);
  if (end.error == 0) {
    const RecordFound found = find_record(end.bytes);
    // The reserved word of a present record is not used.
    if (found.condition == RecordCondition::intact) return;
    // Kept where it is, and read; the next save puts a whole record in its place.
    if (found.condition == RecordCondition::damaged) return report_damage(found);
    if (found.condition == RecordCondition::unreadable) set_aside_remains(found, end.bytes);
  }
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
        const RecordFound found = find_record(current);
        if (found.condition != RecordCondition::intact && found.condition != RecordCondition::damaged)
          return with_record(current, encode_record(fresh, 0));
        if (overwrite) return with_record(current, encode_record(fresh, reserved_word_of(current)));
        // Another copy of the program appended one since we looked.
        stored = found.table;
        return std::nullopt;
      });
  if (result.status == program_file::UpdateStatus::failed) {
    if (overwrite) records.reset_failed = true;
    report_write_failure(result.error, result.why);
    return;
  }
  records.stored_table = stored;
}

void check_record_can_be_saved() {
  if (records.write_failure_reported) return;
  if (const auto why = program_file::why_lock_unusable(records.program_file_path.c_str()))
    report_write_failure(EINVAL, *why);
  else if (const int error = program_file::why_not_writable(records.program_file_path.c_str()); error != 0)
    report_write_failure(error);
}

void load_high_scores() {
  const program_file::ReadResult end =
      program_file::read_file_end(records.program_file_path.c_str(), SCORE_RECORD_SIZE);
  // A file that cannot be read leaves the table last read; nothing is lost by that.
  if (end.error == 0) {
    const RecordFound found = find_record(end.bytes);
    records.stored_table = found.table;
    report_damage(found);
  }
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
  if (score_record_save_failed()) report_write_failure(outcome.error, outcome.why);
  records.high_scores = entered;
}

bool score_record_save_failed() { return !records.unsaved_results.empty() || records.reset_failed; }
