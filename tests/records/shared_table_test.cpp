// Two copies that share one table without a lock: what each adds is found against the table it
// last agreed on and entered into the shared table as it is now. The outcome must be the table a
// program file under a lock would hold had the copies saved in turn (the other copy first).
#include "records/shared_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_test_support.h"

namespace {

ScoreTable entered(ScoreTable table, const std::vector<HighScoreEntry>& results) {
  for (const HighScoreEntry& r : results) table = merge_result(table, r);
  return table;
}

struct SharedCase {
  const char* what;
  std::vector<HighScoreEntry> start;   // results in the table before either copy read it
  std::vector<HighScoreEntry> mine;    // this copy's results, in the order it played them
  std::vector<HighScoreEntry> theirs;  // the other copy's, stored meanwhile
};

const SharedCase SHARED_CASES[] = {
    {"nothing new on either side", {}, {}, {}},
    {"one result each", {}, {make_entry("Anna    ", 3000)}, {make_entry("Bert    ", 700)}},
    {"only the other copy stored", {}, {}, {make_entry("Bert    ", 700), make_entry("Bert    ", 20000)}},
    {"equal results of one copy keep their order",
     {},
     {make_entry("Anna    ", 500), make_entry("Bert    ", 500), make_entry("Anna    ", 500)},
     {}},
    {"a result equal to a stored entry is a result of its own",
     {make_entry("Zelmot  ", 1000)},
     {make_entry("Zelmot  ", 1000)},
     {make_entry("Zelmot  ", 1000)}},
    {"results that push each other out",
     {},
     {make_entry("Anna    ", 150), make_entry("Anna    ", 30000), make_entry("Anna    ", 40000),
      make_entry("Anna    ", 50000)},
     {make_entry("Bert    ", 60000), make_entry("Bert    ", 70000), make_entry("Bert    ", 80000),
      make_entry("Bert    ", 90000), make_entry("Bert    ", 95000)}},
    {"results that enter nothing",
     {},
     {make_entry("Anna    ", 1), make_entry("Anna    ", 0)},
     {make_entry("Bert    ", 99)}},
    {"unsigned scores at the top",
     {make_entry("Cora    ", 4000000000u)},
     {make_entry("Anna    ", 4294967295u)},
     {make_entry("Bert    ", 4000000000u)}},
};

class SharedTable : public ::testing::TestWithParam<SharedCase> {};

TEST_P(SharedTable, EntersEachCopysResultsAsSavesInTurnWould) {
  const SharedCase& c = GetParam();
  const ScoreTable start = entered(fresh_table(), c.start);
  const ScoreTable mine = entered(start, c.mine);
  const ScoreTable shared_now = entered(start, c.theirs);

  const std::vector<HighScoreEntry> found = results_since(start, mine);
  EXPECT_EQ(with_results(start, found), mine) << c.what;
  EXPECT_EQ(with_results(shared_now, found), entered(shared_now, c.mine)) << c.what;
  // Once agreed, a copy has nothing more to add.
  EXPECT_TRUE(results_since(mine, mine).empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedTable, ::testing::ValuesIn(SHARED_CASES));

TEST(SharedTable, FindsOnlyWhatWasAddedNotWhatDroppedOut) {
  const ScoreTable start = fresh_table();
  const ScoreTable now = merge_result(start, make_entry("Anna    ", 3000));
  const std::vector<HighScoreEntry> found = results_since(start, now);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], make_entry("Anna    ", 3000));
}

}  // namespace
