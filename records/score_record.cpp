// Stands in for the best-results record until it is written: keeps the default table in memory.
#include "records/score_record.h"

#include <cstring>

#include "engine/engine_state.h"
#include "records/records_state.h"

RecordsState records;

void ensure_score_record() {}
void write_fresh_score_record(bool) {}
void load_high_scores() {
  for (auto& entry : records.high_scores) std::memcpy(entry.name, "Zelmot  ", 9);
}
void save_result() { engine.score = 0; }
bool score_record_save_failed() { return false; }
