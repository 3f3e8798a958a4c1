// The replay's pace, pause and speeds against a window of the test's own, whose clock moves only
// when the replay sleeps in it: the recording's virtual clock is the game's, the window's is
// real time.
#include "hosts/replay_host.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

namespace pc {
namespace {

// A window whose clock jumps to each deadline it is asked to sleep to, and whose viewer presses
// keys at given real times.
class FakeWindow final : public Host {
 public:
  PitTime now() override { return clock_; }
  int64_t epoch_seconds_at_start() override { return 0; }
  // A key due at this very moment is handed out too. The event is cleared first, so nothing of the
  // caller's last one stays in it.
  bool poll_event(HostEvent& event) override {
    if (keys_.empty() || keys_.front().first > clock_) return false;
    event = HostEvent{};
    event.type = HostEventType::key_down;
    event.scan = keys_.front().second;
    keys_.pop_front();
    return true;
  }
  // A sleep ends early at the next key, so the replay has to sleep again for the rest. The clock
  // never runs back: with a key already due it stands still until poll_event has taken that key.
  void wait_until(PitTime deadline) override {
    PitTime to = deadline;
    if (!keys_.empty() && keys_.front().first < to) to = keys_.front().first;
    if (to > clock_) clock_ = to;
  }
  // The rectangles are copied, as a span only points at the caller's.
  void present(const uint32_t*, std::span<const PictureRect> changed) override {
    presents.emplace_back(changed.begin(), changed.end());
  }
  void speaker(const SpeakerEvent& event) override { tones.push_back(event); }
  void set_note(const char* text) override { note = text != nullptr ? text : ""; }

  // Keys go in by rising time, since only the front one is ever looked at; two at the same time
  // come out in the order they went in.
  void press_at(PitTime real, Scan scan) { keys_.emplace_back(real, scan); }

  std::vector<std::vector<PictureRect>> presents;
  std::vector<SpeakerEvent> tones;
  std::string note;

 private:
  PitTime clock_ = 0;
  std::deque<std::pair<PitTime, Scan>> keys_;
};

constexpr PitTime SECOND = PIT_HZ;

// A script of nothing but ten seconds' wait.
HeadlessHost ten_seconds() {
  // One action without events at 10 s keeps the script going; the tests wait to 4 s at the latest
  // and so stay short of its end.
  ScriptAction end;
  end.at = 10 * SECOND;
  return HeadlessHost({end}, HeadlessOptions{});
}

TEST(ReplayHost, KeepsTheRecordingsPaceAtEachSpeed) {
  for (const int speed : REPLAY_SPEEDS) {
    HeadlessHost script = ten_seconds();
    FakeWindow window;
    ReplayHost replay(script, window, speed);
    replay.wait_until(4 * SECOND);
    EXPECT_EQ(replay.now(), 4 * SECOND) << speed << "x: the game's clock is the recording's";
    EXPECT_EQ(window.now(), 4 * SECOND / speed) << speed << "x";
  }
}

TEST(ReplayHost, ThePauseStopsTheRecordingsClockAndTheSpeedKeysStepThroughTheSpeeds) {
  HeadlessHost script = ten_seconds();
  FakeWindow window;
  window.press_at(1 * SECOND, Scan::space);    // pause at 1 s
  window.press_at(6 * SECOND, Scan::space);    // go on 5 s later
  window.press_at(6 * SECOND, Scan::kp_plus);  // and at 2x
  ReplayHost replay(script, window, 1);
  // This one call has to take the keys itself, as nothing here polls the replay. The window's
  // clock goes to 1 s, then 6 s, and the 2 s left of the recording add one more at 2x: 7 s.
  replay.wait_until(3 * SECOND);
  // 1 s played, 5 s paused, the last 2 s of the recording at 2x.
  EXPECT_EQ(window.now(), 7 * SECOND);
  EXPECT_NE(window.note.find("replay at 2x"), std::string::npos) << window.note;

  // Steps stop at both ends, 1 and 8, and a speed outside the row, such as 3, goes back to 1.
  const struct {
    int speed, step, next;
  } steps[] = {{1, 1, 2}, {2, 1, 4}, {4, 1, 8}, {8, 1, 8}, {8, -1, 4}, {2, -1, 1}, {1, -1, 1}, {3, 1, 1}};
  for (const auto& s : steps) EXPECT_EQ(next_replay_speed(s.speed, s.step), s.next) << s.speed << " " << s.step;
}

TEST(ReplayHost, EscEndsTheReplayTheOrderlyWayAndTheGameSeesNoneOfTheViewersKeys) {
  HeadlessHost script = ten_seconds();
  FakeWindow window;
  // The window's clock starts at 0, so both keys are due without a sleep; the first poll drops the
  // letter and turns Esc into the quit.
  window.press_at(0, Scan::a);
  window.press_at(0, Scan::esc);
  ReplayHost replay(script, window, 1);
  HostEvent event;
  ASSERT_TRUE(replay.poll_event(event));
  EXPECT_EQ(event.type, HostEventType::quit);
  EXPECT_TRUE(replay.ended_by_viewer());
  EXPECT_FALSE(replay.poll_event(event)) << "one quit, and no key of the viewer's";
}

TEST(ReplayHost, SoundsOnlyAtTheRecordingsPaceAndFallsSilentWhenFaster) {
  HeadlessHost script = ten_seconds();
  FakeWindow window;
  ReplayHost replay(script, window, 1);
  replay.wait_until(2 * SECOND);
  replay.speaker(SpeakerEvent{2 * SECOND, 1193, true});
  ASSERT_EQ(window.tones.size(), 1u);
  EXPECT_EQ(window.tones[0].time, 2 * SECOND) << "on the window's clock";
  // Due at once, so the next wait goes to 2x and has to silence the tone that still sounds.
  window.press_at(window.now(), Scan::equals);
  replay.wait_until(3 * SECOND);
  ASSERT_EQ(window.tones.size(), 2u);
  EXPECT_FALSE(window.tones[1].sounding) << "faster than the recording: silent";
  // Not passed on, but remembered: the tone heard again below has this divisor, 2000, not the
  // earlier 1193.
  replay.speaker(SpeakerEvent{3 * SECOND, 2000, true});
  EXPECT_EQ(window.tones.size(), 2u);
  window.press_at(window.now(), Scan::minus);
  replay.wait_until(4 * SECOND);
  ASSERT_EQ(window.tones.size(), 3u);
  EXPECT_TRUE(window.tones[2].sounding) << "back at 1x the tone that sounds is heard again";
  EXPECT_EQ(window.tones[2].divisor, 2000);
}

TEST(ReplayHost, HandsTheWindowAtMostOnePictureARefreshWithEverythingThatChanged) {
  HeadlessHost script = ten_seconds();
  FakeWindow window;
  ReplayHost replay(script, window, 8);
  const uint32_t frame[1] = {};
  replay.present(frame, std::vector<PictureRect>{{0, 0, 8, 8}});  // the first at once
  // The window's clock has not moved since the first picture, so this one and the next are held
  // back.
  replay.present(frame, std::vector<PictureRect>{{10, 10, 4, 4}});
  replay.present(frame, std::vector<PictureRect>{{20, 30, 2, 2}});
  ASSERT_EQ(window.presents.size(), 1u);
  replay.wait_until(SECOND);  // a sleep shows what is left first
  ASSERT_EQ(window.presents.size(), 2u);
  // The held rectangles arrive in the order given, not joined into one that bounds both.
  EXPECT_EQ(window.presents[1], (std::vector<PictureRect>{{10, 10, 4, 4}, {20, 30, 2, 2}}));
}

TEST(ReplayHost, TheViewersKeys) {
  const struct {
    Scan scan;
    ReplayControl control;
  } keys[] = {{Scan::space, ReplayControl::pause},     {Scan::equals, ReplayControl::faster},
              {Scan::kp_plus, ReplayControl::faster},  {Scan::minus, ReplayControl::slower},
              {Scan::kp_minus, ReplayControl::slower}, {Scan::esc, ReplayControl::end},
              {Scan::enter, ReplayControl::none},      {Scan::a, ReplayControl::none}};
  for (const auto& k : keys) {
    HostEvent down;
    down.type = HostEventType::key_down;
    down.scan = k.scan;
    EXPECT_EQ(replay_control_for(down), k.control) << static_cast<int>(k.scan);
    // A release does nothing, so a key pressed and let go acts just once.
    HostEvent up = down;
    up.type = HostEventType::key_up;
    EXPECT_EQ(replay_control_for(up), ReplayControl::none);
  }
  HostEvent closed;
  closed.type = HostEventType::quit;
  EXPECT_EQ(replay_control_for(closed), ReplayControl::end);
}

}  // namespace
}  // namespace pc
