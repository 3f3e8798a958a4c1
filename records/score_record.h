// The best-results record: the last 100 bytes of the program file.
#pragma once

inline constexpr const char* PROGRAM_FILE_NAME = "zelmot.exe";

void ensure_score_record();
void write_fresh_score_record(bool overwrite);
void load_high_scores();
// Enters score and player_name into the record, then sets score to 0.
void save_result();
// True when a result could not be stored during this run (the program then ends non-zero).
bool score_record_save_failed();
