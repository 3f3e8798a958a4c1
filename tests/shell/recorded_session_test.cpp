// A session recorded with --record replays under --headless to the same end: the same pieces
// at rest in the same places at the same ticks, and the same final state.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/run_program.h"

namespace {

// Keys at uneven times, held keys that repeat, mouse motion and clicks: a player's input.
constexpr const char* SESSION = R"(wait 700
key Enter
wait 900
key Enter
wait 900
key Enter
wait 1000
key Left
wait 130
key Left
wait 520
key Space
wait 1500
keydown Right
wait 800
keyup Right
key Down
wait 377
key Space
wait 1400
mouse move -40 0
wait 90
mouse move -25 3
wait 300
mouse press left
wait 40
mouse release left
wait 600
mouse press right
wait 70
mouse release right
wait 1700
key Down
wait 61
key Down
wait 250
key Space
wait 3000
key Space
wait 3000
)";

}  // namespace

// With and without a mouse: a session without one writes so, and its replay has none either.
class RecordedSession : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Mouse, RecordedSession, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "WithAMouse" : "WithoutAMouse"; });

TEST_P(RecordedSession, ReplaysToTheSameTraceAndState) {
  const bool mouse = GetParam();
  const test::ScratchDir dir("record");
  const test::ProgramRun played = test::run_script(
      dir, SESSION,
      std::string("--seed 4242 --record recorded.txt --trace played.trace") + (mouse ? "" : " --no-mouse"));
  ASSERT_EQ(played.status, 0) << played.stderr_text;
  const std::string recording = test::read_text(dir / "recorded.txt");
  ASSERT_NE(recording.find("seed 4242\n"), std::string::npos);
  EXPECT_EQ(recording.find("mouse none\n") != std::string::npos, !mouse);
  EXPECT_EQ(test::state_number(played.state, "mouse_present"), mouse ? 255 : 0);
  ASSERT_NE(recording.find("raw keydown CB 00"), std::string::npos) << "the Left key, as the host gave it";
  const std::string played_trace = test::read_text(dir / "played.trace");
  ASSERT_GE(std::count(played_trace.begin(), played_trace.end(), '\n'), 4) << "the session placed pieces";

  ASSERT_EQ(test::replay_recording(dir), 0);
  EXPECT_EQ(test::read_text(dir / "replayed.trace"), played_trace);
  EXPECT_EQ(test::read_text(dir / "replayed.json"), played.state);
}

// A crash cuts the recording anywhere, also inside a line: the replay takes what comes before
// the cut, says so and ends in order, where it used to refuse the whole file.
TEST(RecordedSessionCut, ARecordingCutInALineReplaysUpToTheCut) {
  const test::ScratchDir dir("record-cut");
  const test::ProgramRun played = test::run_script(dir, SESSION, "--seed 99 --record recorded.txt");
  ASSERT_EQ(played.status, 0) << played.stderr_text;
  const std::string recording = test::read_text(dir / "recorded.txt");
  const std::size_t cut = recording.find("raw keydown CB 00") + 8;

  std::filesystem::copy_file(ZELMOT_EXE_PATH, dir / "zelmot.exe", std::filesystem::copy_options::overwrite_existing);
  const test::ProgramRun replayed = test::run_script(dir, recording.substr(0, cut), "");
  EXPECT_EQ(replayed.status, 0) << replayed.stderr_text;
  EXPECT_NE(replayed.stderr_text.find("ends in a line cut short"), std::string::npos) << replayed.stderr_text;
}
