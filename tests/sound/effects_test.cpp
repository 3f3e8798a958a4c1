/*
 * Judges the sound effects by what they leave behind: speaker events on the test host, virtual
 * time spent, random numbers drawn and the start address of the picture. Expected events are
 * worked out from a list of tones in Hz, turned into timer divisors. The effects also depend on
 * global state (the sound switches, the blink flag, the random seed, the tick vector), so a test
 * sets what it needs before the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/program_state.h"
#include "machine/bios.h"
#include "machine/runtime.h"
#include "sound/effects.h"
#include "sound/sound_state.h"
#include "tests/support/test_machine.h"

namespace {

constexpr uint32_t TIMER_INPUT_HZ = 1193181;

// Needs hz above 18: 1193181 / 18 is 66287, too big for 16 bits, while 19 gives 62799. The
// division drops the remainder, so close frequencies can share a divisor.
uint16_t divisor_of(int hz) { return static_cast<uint16_t>(TIMER_INPUT_HZ / static_cast<uint32_t>(hz)); }

// The events a run of tones gives: only real changes of divisor are heard, then the silence.
size_t changes(const std::vector<int>& tones) {
  size_t n = 0;
  int last = -1;
  for (const int hz : tones) {
    if (hz <= 18) continue;
    // 3100, 3102, 3104 and 3106 Hz all give 384 and count once; 3108 Hz gives 383 and counts
    // again.
    if (divisor_of(hz) != last) ++n;
    last = divisor_of(hz);
  }
  return n;
}

// How many random numbers `run` draws: the generator's next value tells.
int draws_of(const std::function<void()>& run) {
  pc::seed_random(1234);
  run();
  const int next = pc::random_number();
  pc::seed_random(1234);
  // After 20 draws `next` is the 21st value, which the replay meets at n = 20. The first match
  // wins, so the count holds only for a seed whose value after the run does not come up earlier.
  for (int n = 0; n < 100000; ++n)
    if (pc::random_number() == next) return n;
  return -1;
}

std::vector<uint16_t> start_addresses;
void record_start_address() {
  const uint16_t a = pc::machine().adapter().start_address();
  // Repeats in a row are dropped, so the list shows moves of the picture, not the number of ticks.
  if (start_addresses.empty() || start_addresses.back() != a) start_addresses.push_back(a);
}

class Effects : public ::testing::Test {
 protected:
  void SetUp() override { t.graphics_mode(); }
  // Runs an effect and returns how long it took on the machine's clock.
  pc::PitTime timed(void (*effect)()) {
    const pc::PitTime start = t.machine.now();
    effect();
    return t.machine.now() - start;
  }
  const std::vector<pc::SpeakerEvent>& events() const { return t.host.speaker_events(); }
  void expect_silent_at_end() const {
    ASSERT_FALSE(events().empty());
    EXPECT_FALSE(events().back().sounding);
    EXPECT_FALSE(t.machine.speaker().sounding());
  }
  test::TestMachine t;
};

struct SweepCase {
  const char* name;
  void (*effect)();
  int first, last;  // the sweep's first and last frequency, 2 Hz apart
};

class Sweep : public Effects, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(Sweep, RisesInStepsOf2HzAndLeavesTheBlinkOn) {
  const SweepCase c = GetParam();
  std::vector<int> tones;
  for (int f = c.first; f <= c.last; f += 2) tones.push_back(f);
  const pc::PitTime took = timed(c.effect);
  ASSERT_EQ(events().size(), changes(tones) + 1);
  EXPECT_EQ(events().front().divisor, divisor_of(c.first));
  // The last event is the silence, so the last tone is the one before it.
  EXPECT_EQ(events()[events().size() - 2].divisor, divisor_of(c.last));
  expect_silent_at_end();
  EXPECT_EQ(program.blink_enabled, 1);
  // Wait-free: as long as its tones and the silence are held, no longer.
  EXPECT_EQ(took, (tones.size() + 1) * pc::Machine::SPEAKER_CHANGE_HOLD);
}

INSTANTIATE_TEST_SUITE_P(Table, Sweep,
                         ::testing::Values(SweepCase{"Landing", &landing_sound, 300, 448},
                                           SweepCase{"LineClear", &line_clear_sound, 3100, 3998}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Effects, LevelUpNeverGoesBelow10000HzAndEndsAt10000Or10001) {
  EXPECT_EQ(draws_of(&level_up_sound), 6667);
  // A smaller divisor is a higher tone, hence the upper bound; the loop stops short of the closing
  // silence.
  for (size_t i = 0; i + 1 < events().size(); ++i) EXPECT_LE(events()[i].divisor, divisor_of(10000)) << i;
  EXPECT_EQ(events()[events().size() - 2].divisor, divisor_of(10000));  // 10000 and 10001 Hz alike
  expect_silent_at_end();
  EXPECT_EQ(program.blink_enabled, 0) << "the level-up flash, not the sound, handles the blink";
}

TEST_F(Effects, GameOverNoiseIs20RandomTonesOf5Ms) {
  const pc::PitTime took = timed(&game_over_noise);
  EXPECT_GE(took, pc::pit_from_ms(100));
  EXPECT_LT(took, pc::pit_from_ms(110));
  EXPECT_LE(events().size(), 21u);
  expect_silent_at_end();
  for (const auto& e : events()) EXPECT_GE(e.divisor, divisor_of(20000));
  // This plays the noise a second time, so it must follow the checks on the events of the first
  // run.
  EXPECT_EQ(draws_of(&game_over_noise), 20);
}

TEST_F(Effects, NoiseStepSoundsOnlyWhileTheEndNoiseIsOn) {
  EXPECT_EQ(timed(&noise_step), 0u);
  EXPECT_TRUE(events().empty());

  sound.end_noise_on = 1;
  pc::seed_random(7);
  const int hz = pc::random_number() % 15000;
  ASSERT_GT(hz, 18);
  // The same seed again makes the effect draw the very number just used to predict its tone.
  pc::seed_random(7);
  const pc::PitTime took = timed(&noise_step);
  EXPECT_GE(took, pc::pit_from_ms(3));
  EXPECT_LT(took, pc::pit_from_ms(4));
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].divisor, divisor_of(hz));
  EXPECT_TRUE(events()[0].sounding) << "the tone is left sounding for the next line";

  sound.sound_on = 0;
  const pc::PitTime quiet = timed(&noise_step);
  EXPECT_GE(quiet, pc::pit_from_ms(4));
  EXPECT_LT(quiet, pc::pit_from_ms(5));
  EXPECT_EQ(events().size(), 1u);
}

TEST_F(Effects, LongPressBurstSweepsThreeVoicesThenJoltsThePicture) {
  std::vector<int> tones;
  for (int f = 30; f <= 2498; f += 2) {
    tones.push_back(f);
    tones.push_back(2 * f);
    tones.push_back(f / 2);  // 15 to 18 Hz for f = 30 to 36: skipped
  }
  // 1235 steps of f, three voices each. Their order counts, since changes() compares each tone
  // with the one heard before it.
  ASSERT_EQ(tones.size(), 3705u);
  start_addresses.clear();
  const pc::TickHandler saved = pc::get_tick_vector();
  pc::set_tick_vector(&record_start_address);
  const pc::PitTime took = timed(&long_press_burst);
  pc::set_tick_vector(saved);
  EXPECT_EQ(events().size(), changes(tones) + 1);
  expect_silent_at_end();
  EXPECT_EQ(start_addresses, (std::vector<uint16_t>{1, 78})) << "seen by the ticks during the two waits";
  EXPECT_EQ(t.machine.adapter().start_address(), 0);
  EXPECT_GE(took, events().size() * pc::Machine::SPEAKER_CHANGE_HOLD + pc::pit_from_ms(200));
}

// With sound off nothing reaches the speaker and the screen stays still; only the end noise
// keeps its pace.
TEST_F(Effects, SoundOffMeansNoSpeakerEventAtAll) {
  sound.sound_on = 0;
  start_addresses.clear();
  const pc::TickHandler saved = pc::get_tick_vector();
  pc::set_tick_vector(&record_start_address);
  for (auto effect : {&landing_sound, &line_clear_sound, &level_up_sound, &game_over_noise, &long_press_burst})
    EXPECT_EQ(timed(effect), 0u);
  pc::set_tick_vector(saved);
  // Silent effects take no time, so there may be no tick to record an address at all.
  EXPECT_TRUE(start_addresses.empty() || start_addresses == std::vector<uint16_t>{0});
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(t.machine.speaker_events(), 0u);
  EXPECT_EQ(program.blink_enabled, 0) << "the sweeps leave the blink alone when silent";
  // With nothing drawn, the next value is the seed's first, found at n = 0.
  EXPECT_EQ(draws_of(&level_up_sound), 0);
  EXPECT_EQ(draws_of(&game_over_noise), 0);
}

}  // namespace
