/*
 * Finds the entries one table has gained over another by pairing off equal ones, and enters such
 * gains into a third table through merge_result.
 */
#include "records/shared_table.h"

#include <algorithm>
#include <array>

std::vector<HighScoreEntry> results_since(const ScoreTable& base, const ScoreTable& now) {
  std::array<bool, HIGH_SCORE_COUNT> matched{};
  std::vector<HighScoreEntry> results;
  for (const HighScoreEntry& entry : now) {
    bool known = false;
    for (int k = 0; k < HIGH_SCORE_COUNT && !known; ++k) {
      // A paired base entry is used up: with one equal entry in base and two in now, the second is
      // returned.
      if (matched[k] || !(base[k] == entry)) continue;
      matched[k] = true;
      known = true;
    }
    if (!known) results.push_back(entry);
  }
  return results;
}

ScoreTable with_results(ScoreTable table, std::span<const HighScoreEntry> results) {
  // merge_result puts the newest of equal scores first, so the last result is entered first.
  std::for_each(results.rbegin(), results.rend(), [&](const HighScoreEntry& r) { table = merge_result(table, r); });
  return table;
}
