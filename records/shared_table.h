// Two copies of the game that keep one table between them without a file lock (the page's
// tabs): each finds the results it added since it last agreed with the shared table, and
// enters them into the table as it is now, by the game's own ranking rule.
#pragma once
#include <span>
#include <vector>

#include "records/record_format.h"

// The entries of `now` that `base` does not hold (equal entries counted one by one), best
// first: what this copy entered since it last read or wrote `base`. Entries of `base` that
// dropped out of `now` are not results.
std::vector<HighScoreEntry> results_since(const ScoreTable& base, const ScoreTable& now);

// `table` with the results entered, `results` best first as results_since gives them: among
// equal scores the first of them stays the highest, and every result stands above the
// table's own equal scores, as a newer result does.
ScoreTable with_results(ScoreTable table, std::span<const HighScoreEntry> results);
