// The table of the eight best results and the current player's name.
#pragma once
#include <string>
#include <vector>

#include "records/record_format.h"
#include "records/score_record.h"

struct RecordsState {
  // The program file that holds the record: "zelmot.exe" in the current folder, or the running
  // program's own file when started from elsewhere (program_file_location.h).
  std::string program_file_path = PROGRAM_FILE_NAME;
  // The table shown: scores 20000 .. 100 and empty names until the first load.
  ScoreTable high_scores{
      {{{}, 20000}, {{}, 10000}, {{}, 5000}, {{}, 2000}, {{}, 1000}, {{}, 500}, {{}, 200}, {{}, 100}}};
  char player_name[NAME_LENGTH + 1] = {'P', 'e', 'l', 'k', 'i', 'n', ' ', ' ', '\0'};

  // The table as last read from or written to the program file (the defaults until then).
  ScoreTable stored_table = fresh_table();
  // Results of this run that belong in the table but could not be written yet, oldest first.
  // Every load shows them and every save tries again to store them.
  std::vector<HighScoreEntry> unsaved_results;
  // The player has been told that the record cannot be written (once per run).
  bool write_failure_reported = false;
  // A reset of the record ("/r") was asked for and could not be written.
  bool reset_failed = false;
  // The player has been told that the record was damaged and what of it could be read (once per
  // run; the next save stores it whole).
  bool damage_reported = false;
  // The player has been told that saving splits a hard link of the program file (once per run).
  bool link_split_reported = false;
};
extern RecordsState records;
