// Whole demonstrations through the headless runner: the menu starts one by itself when left
// idle, the computer plays, and a key, a click or the well topping out ends it. Whatever ends
// it, the program goes on to the next menu without asking anything, and the program file,
// whose record would take any score, keeps every byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "records/record_format.h"
#include "tests/records/record_test_support.h"
#include "tests/support/run_program.h"

namespace {

struct EndCase {
  const char* what;
  const char* script;
  long long min_pieces;
  bool next_started;
};

// A key ends the opening, another the credits; 40 s later the idle menu has started a
// demonstration (which lasts far longer than that), and 30 s after it ends, the next one. The
// button is read, not latched, so it is held until a row step sees it. Every game of the
// computer reaches level 9 (after some 14 minutes) and soon tops out.
#define TO_THE_DEMONSTRATION "wait 1000\nkey x\nwait 1500\nkey x\nwait 40000\n"
const EndCase END_CASES[] = {
    {"Key", TO_THE_DEMONSTRATION "key x\nwait 30000\n", 1, true},
    {"Click", TO_THE_DEMONSTRATION "mouse press left\nwait 1500\nmouse release left\nwait 30000\n", 1, true},
    {"TopOut", TO_THE_DEMONSTRATION "wait 2400000\n", 500, false},
};
#undef TO_THE_DEMONSTRATION

class DemonstrationEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(DemonstrationEnd, GoesOnToTheNextMenuAndStoresNothing) {
  const EndCase& c = GetParam();
  const test::ScratchDir dir("demo-end");
  std::vector<uint8_t> image = read_bytes(dir / "zelmot.exe");
  if (has_record(image)) image.erase(image.end() - SCORE_RECORD_SIZE, image.end());
  const std::vector<uint8_t> file = with_record(image, encode_record(fresh_table({9, 8, 7, 6, 5, 4, 3, 1}), 0));
  write_bytes(dir / "zelmot.exe", file);

  const test::ProgramRun run = test::run_script(dir, c.script, "--seed 4");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(run.stderr_text, "");
  EXPECT_GE(test::state_number(run.state, "games_ended"), 1) << run.state;
  EXPECT_GE(test::state_number(run.state, "pieces_of_ended_games"), c.min_pieces) << run.state;
  EXPECT_EQ(test::state_number(run.state, "demo_mode"), 1) << run.state;
  if (c.next_started) {
    // A new game has begun: no question was asked; it is the next demonstration.
    EXPECT_EQ(test::state_number(run.state, "games_ended"), 1) << run.state;
    EXPECT_LT(test::state_number(run.state, "pieces_played"), 20) << run.state;
  }
  EXPECT_TRUE(read_bytes(dir / "zelmot.exe") == file) << "the program file changed";
}

INSTANTIATE_TEST_SUITE_P(Demonstration, DemonstrationEnd, ::testing::ValuesIn(END_CASES),
                         [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.what); });

}  // namespace
