/*
 * Stores a result ahead of the program's end: one function zeroes the score afterwards, the other
 * clears its pending flag first.
 */
#include "shell/early_store.h"

#include "common/program_state.h"
#include "engine/engine_state.h"
#include "records/score_record.h"
#include "shell/shell_state.h"

void store_result_as_an_end_would() {
  if (program.demo_mode) engine.score = 0;
  save_result();
  engine.score = 0;
}

void store_finished_result() {
  if (shell.result_awaits_save == 0) return;
  shell.result_awaits_save = 0;
  save_result();
}
