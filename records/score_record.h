// The best-results record: the last 100 bytes of the program file.
#pragma once

inline constexpr const char* PROGRAM_FILE_NAME = "zelmot.exe";

// Start-up: appends a fresh record to the program file when it has none.
void ensure_score_record();
// A record of "Zelmot  " with the scores of high_scores: appended after the file's last byte
// (overwrite false, only when the file has no record yet) or put in place of the present
// record, whose last two bytes stay as they were (true).
void write_fresh_score_record(bool overwrite);
// Start-up: when a save could not be made (a read-only copy or folder), tells the player at
// once, on standard error and in the window's title, as a failed save would.
void check_record_can_be_saved();
// Fills high_scores from the record, with this run's results that could not be stored.
void load_high_scores();
// Enters score and player_name into the record as it is in the file now, then sets score to 0.
// When the file cannot be written the result stays in the table in memory, the player is told
// once on standard error, and the next save tries again.
void save_result();
// True when a result, or a reset asked for, could not be stored during this run (the program
// then ends non-zero).
bool score_record_save_failed();
