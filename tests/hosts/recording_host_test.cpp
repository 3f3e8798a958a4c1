// The recorder's file: complete up to the last event at every moment, and always within what a
// replay takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/recording_host.h"
#include "hosts/script.h"
#include "tests/support/run_program.h"

namespace {

// A host whose input is a list, each event a clock step after the one before.
class ListHost final : public pc::Host {
 public:
  std::deque<pc::HostEvent> events;
  pc::PitTime clock = 0;
  pc::PitTime step = 1000;

  pc::PitTime now() override { return clock; }
  int64_t epoch_seconds_at_start() override { return 1700000000; }
  bool poll_event(pc::HostEvent& event) override {
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    clock += step;
    return true;
  }
  void wait_until(pc::PitTime) override {}
  void present(const uint32_t*, std::span<const pc::PictureRect>) override {}
  void speaker(const pc::SpeakerEvent&) override {}
};

pc::HostEvent motion(int16_t dx, int16_t dy) {
  pc::HostEvent e;
  e.type = pc::HostEventType::mouse_motion;
  e.dx = dx;
  e.dy = dy;
  return e;
}

TEST(RecordingHost, EveryEventIsInTheFileAsSoonAsItIsTaken) {
  const test::ScratchDir dir("rec-through", false);
  const std::filesystem::path path = dir / "recorded.txt";
  std::FILE* out = std::fopen(path.string().c_str(), "wb");
  ASSERT_NE(out, nullptr);
  ListHost inner;
  inner.events = {motion(3, -4), motion(-7, 1)};
  pc::RecordingHost recorder(inner, out, 11);
  pc::HostEvent e;
  while (recorder.poll_event(e)) {}
  // What a kill -9 would leave now: the file as it is, without the recorder's finish.
  const std::string text = test::read_text(path);
  EXPECT_EQ(text.substr(std::min(text.find("seed"), text.size())),
            "seed 11\nepoch 1700000000\nstart 0\nat 1000\nmouse move 3 -4\nat 2000\nmouse move -7 1\n");
  std::fclose(out);
}

TEST(RecordingHost, OnlyARecordingLosesALastLineCutShort) {
  const std::string head = std::string(pc::RECORDING_FIRST_LINE) + "\nseed 1\nraw keydown 1E 61\n";
  struct Case {
    std::string text;
    bool cut;
    std::string kept;
  };
  const Case cases[] = {
      {head + "at 12", true, head},
      {head + "raw keyd", true, head},
      {head, false, head},
      {"wait 100\nkey a", false, "wait 100\nkey a"},  // a script typed by hand may end without a newline
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(pc::drop_cut_last_line(text), c.cut) << c.text;
    EXPECT_EQ(text, c.kept) << c.text;
  }
}

// Mouse motion at its widest and the clock at 19 digits: the longest lines the recorder writes.
// It stops at the limit and what it wrote still replays.
TEST(RecordingHost, ARecordingStopsAtTheEventLimitAndStillReplays) {
  const test::ScratchDir dir("rec-limit", false);
  const std::filesystem::path path = dir / "recorded.txt";
  std::FILE* out = std::fopen(path.string().c_str(), "wb");
  ASSERT_NE(out, nullptr);
  ListHost inner;
  inner.clock = 1'000'000'000'000'000'000;
  for (std::size_t i = 0; i < pc::MAX_SCRIPT_EVENTS + 3; ++i) inner.events.push_back(motion(-32768, -32768));
  {
    pc::RecordingHost recorder(inner, out, 4294967295u);
    testing::internal::CaptureStderr();
    pc::HostEvent e;
    while (recorder.poll_event(e)) {}
    EXPECT_TRUE(recorder.finish());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the most a replay takes; it stops here"), std::string::npos);
  }
  std::fclose(out);

  std::string text;
  std::string error;
  ASSERT_TRUE(pc::read_script_file(path.string(), text, error)) << error;
  std::vector<pc::ScriptAction> actions;
  pc::ScriptError parse_error;
  ASSERT_TRUE(pc::parse_script(text, actions, parse_error)) << parse_error.line << ": " << parse_error.message;
  std::size_t events = 0;
  for (const pc::ScriptAction& a : actions) events += a.events.size();
  EXPECT_EQ(events, pc::MAX_SCRIPT_EVENTS);
}

// A window left open for more than a day: the recording ends at its last line within the day
// (the last event, or the session's end), so the replay takes all of it.
TEST(RecordingHost, ARecordingStopsAtADayAndStillReplays) {
  struct Case {
    const char* what;
    std::size_t events;  // a quarter of a day apart
    std::size_t written;
  };
  const Case cases[] = {
      {"events past the day", 6, 4},
      {"an end past the day", 3, 3},
  };
  for (const Case& c : cases) {
    const test::ScratchDir dir("rec-day", false);
    const std::filesystem::path path = dir / "recorded.txt";
    std::FILE* out = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ListHost inner;
    inner.clock = 12345;
    inner.step = pc::MAX_SCRIPT_DURATION / 4;
    for (std::size_t i = 0; i < c.events; ++i) inner.events.push_back(motion(1, 1));
    {
      pc::RecordingHost recorder(inner, out, 1);
      testing::internal::CaptureStderr();
      pc::HostEvent e;
      while (recorder.poll_event(e)) {}
      inner.clock += pc::MAX_SCRIPT_DURATION;  // the session goes on without input
      EXPECT_TRUE(recorder.finish());
      EXPECT_NE(testing::internal::GetCapturedStderr().find("the recording stops here"), std::string::npos) << c.what;
    }
    std::fclose(out);
    std::vector<pc::ScriptAction> actions;
    pc::ScriptError error;
    pc::ScriptSettings settings;
    ASSERT_TRUE(pc::parse_script(test::read_text(path), actions, error, &settings)) << c.what << ": " << error.message;
    std::size_t events = 0;
    for (const pc::ScriptAction& a : actions) events += a.events.size();
    EXPECT_EQ(events, c.written) << c.what;
    EXPECT_LE(actions.back().at - settings.start, pc::MAX_SCRIPT_DURATION) << c.what;
  }
}

}  // namespace

// A recording names the version that made it and the rules it was played by; one of other rules
// is refused at that line, as is a malformed or misplaced one. A recording from before the line
// existed was played by the first rules.
TEST(RecordingHost, ARecordingNamesItsVersionAndOneOfOtherRulesIsRefused) {
  const test::ScratchDir dir("rec-version", false);
  const std::filesystem::path path = dir / "recorded.txt";
  std::FILE* out = std::fopen(path.string().c_str(), "wb");
  ASSERT_NE(out, nullptr);
  ListHost inner;
  pc::RecordingHost recorder(inner, out, 5);
  recorder.finish();
  std::fclose(out);
  const std::string written = test::read_text(path);
  const std::string named = "recorded-by zelmot " ZELMOT_VERSION " rules " + std::to_string(pc::RECORDING_RULES);
  EXPECT_EQ(written.substr(written.find('\n') + 1, named.size() + 1), named + "\n") << written;

  const std::string first = std::string(pc::RECORDING_FIRST_LINE) + "\n";
  const std::string other_rules = "recorded-by zelmot 0.9 rules " + std::to_string(pc::RECORDING_RULES + 1) + "\n";
  const struct {
    std::string text;
    int refused_at;  // 0: played
    const char* message;
  } cases[] = {
      {written, 0, ""},
      {first + "seed 5\nwait 100\n", pc::RECORDING_RULES == pc::FIRST_RECORDING_RULES ? 0 : 1, "whose game rules"},
      {first + other_rules + "seed 5\n", 2, "made by zelmot 0.9, whose game rules differ from this version's"},
      {first + "recorded-by zelmot 1.0.0\n", 2, "recorded-by takes 'zelmot VERSION rules N'"},
      {first + "wait 10\nrecorded-by zelmot 1.0.0 rules 1\n", 3, "goes before the first action"},
  };
  for (const auto& c : cases) {
    std::vector<pc::ScriptAction> actions;
    pc::ScriptError error;
    const bool played = pc::parse_script(c.text, actions, error);
    EXPECT_EQ(played, c.refused_at == 0) << c.text;
    if (c.refused_at == 0) continue;
    EXPECT_EQ(error.line, c.refused_at) << c.text;
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
  }
}
