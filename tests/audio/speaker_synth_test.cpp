#include "hosts/audio/speaker_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "hosts/audio/sample_clock.h"
#include "spectrum.h"

namespace {

using audio_test::decibels;
using audio_test::Spectrum;
using pc::PIT_HZ;
using pc::PitTime;
using pc::SpeakerEvent;
using pc::SpeakerSynth;

constexpr double A = SpeakerSynth::AMPLITUDE;  // the square's amplitude at volume 100
constexpr int RATES[] = {44100, 48000};

pc::SynthOptions bare() {
  pc::SynthOptions o;
  o.speaker_filter = false;
  return o;
}

uint16_t divisor_for(uint32_t hz) { return static_cast<uint16_t>(1193181u / hz); }
double tone_hz(uint16_t divisor) { return static_cast<double>(PIT_HZ) / divisor; }

std::vector<float> render(SpeakerSynth& synth, size_t frames) {
  std::vector<float> out(frames);
  synth.render(out.data(), frames);
  return out;
}

// A steady tone, rendered long enough for the DC blocker to settle, then `frames` of it.
std::vector<float> steady_tone(int rate, uint16_t divisor, size_t frames) {
  SpeakerSynth synth(rate, bare());
  synth.push({0, divisor, true});
  render(synth, static_cast<size_t>(rate) / 4);
  return render(synth, frames);
}

TEST(SpeakerSynth, AudibleTonesAreFreeOfAliases) {
  const uint32_t tones[] = {300, 440, 1000, 2500, 3100, 4000, 6000, 7777, 10000, 12345, 15000, 17500, 20000};
  for (int rate : RATES) {
    for (uint32_t hz : tones) {
      const uint16_t divisor = divisor_for(hz);
      const Spectrum s(steady_tone(rate, divisor, 32768), rate);
      const double noise = s.band_power_off_harmonics(20, 18000, tone_hz(divisor), 8 * s.bin_hz());
      EXPECT_LT(decibels(noise), -80.0) << hz << " Hz at " << rate;
    }
  }
}

TEST(SpeakerSynth, UltrasonicTonesStayOutOfTheAudibleBand) {
  for (int rate : RATES) {
    for (uint32_t hz : {25000u, 30000u}) {
      const Spectrum s(steady_tone(rate, divisor_for(hz), 32768), rate);
      EXPECT_LT(decibels(s.band_power(20, 18000)), -80.0) << hz << " Hz at " << rate;
    }
  }
}

TEST(SpeakerSynth, PlaysTheTimersFrequencyAtAQuarterOfFullScale) {
  // A 300 Hz square: its fundamental carries 8/pi^2 of the square's power.
  const uint16_t divisor = divisor_for(300);
  const Spectrum s(steady_tone(48000, divisor, 32768), 48000);
  const double f0 = tone_hz(divisor);
  const double fundamental = s.band_power(f0 - 10, f0 + 10);
  EXPECT_NEAR(decibels(fundamental), decibels(A * A * 8 / (std::numbers::pi * std::numbers::pi)), 0.1);
  EXPECT_LT(decibels(s.band_power(20, f0 - 20)), -100.0);
}

// The edge of a start or stop is no harder than the band-limited edges of the wave itself, and
// 10 ms after the stop nothing is left.
TEST(SpeakerSynth, StartsAndStopsWithoutClicks) {
  for (int rate : RATES) {
    for (uint32_t hz : {300u, 440u, 1000u}) {
      for (PitTime phase : {0u, 7u, 13u, 20u}) {  // different sub-frame positions
        const uint16_t divisor = divisor_for(hz);
        const PitTime start = pc::pit_from_ms(20) + phase;
        const PitTime stop = start + 10 * divisor + divisor / 4;  // in the middle of a half cycle
        SpeakerSynth synth(rate, bare());
        synth.push({start, divisor, true});
        synth.push({stop, divisor, false});
        const auto out = render(synth, static_cast<size_t>(rate) * 15 / 100);

        auto max_step_around = [&](PitTime t) {
          const auto centre = static_cast<ptrdiff_t>(pc::frame_position(t, static_cast<uint32_t>(rate)).frame) +
                              SpeakerSynth::DELAY_FRAMES;
          double worst = 0.0;
          for (ptrdiff_t i = centre - 8; i <= centre + 8; ++i) {
            worst = std::max(worst, std::fabs(double{out[static_cast<size_t>(i)]} - out[static_cast<size_t>(i - 1)]));
          }
          return worst;
        };
        EXPECT_LT(max_step_around(start), 0.85 * A) << hz << " Hz at " << rate;
        EXPECT_LT(max_step_around(stop), 0.85 * A) << hz << " Hz at " << rate;
        EXPECT_GT(max_step_around(start), 0.3 * A);  // it does start there

        const auto quiet_from = pc::frames_before(stop + pc::pit_from_ms(10), static_cast<uint32_t>(rate));
        double residue = 0.0;
        for (size_t i = quiet_from; i < out.size(); ++i) residue = std::max(residue, double{std::fabs(out[i])});
        EXPECT_LT(residue, 1e-4 * A) << hz << " Hz at " << rate;
      }
    }
  }
}

TEST(SpeakerSynth, SilenceAfterAnUltrasonicToneToo) {
  // An odd count puts a DC offset of A/N on the wave; after the stop it must die away as well.
  for (int rate : RATES) {
    SpeakerSynth synth(rate, bare());
    synth.push({0, 47, true});
    synth.push({pc::pit_from_ms(200), 47, false});
    const auto out = render(synth, static_cast<size_t>(rate) * 21 / 100);
    const size_t from = static_cast<size_t>(rate) * 21 / 100 - static_cast<size_t>(rate) / 200;
    for (size_t i = from; i < out.size(); ++i) ASSERT_LT(std::fabs(out[i]), 1e-4 * A) << rate;
  }
}

// A burst like the effects make: sweeps, random tones at short spacing, gaps of silence.
std::vector<SpeakerEvent> busy_script() {
  std::vector<SpeakerEvent> events;
  PitTime t = 1000;
  uint32_t seed = 12345;
  for (int burst = 0; burst < 6; ++burst) {
    for (int i = 0; i < 150; ++i) {
      seed = seed * 1103515245u + 12345u;
      const uint32_t hz = 19 + (seed >> 8) % 30000;
      events.push_back({t, divisor_for(hz), true});
      t += 37 + (seed >> 20) % 400;
    }
    events.push_back({t, 0, false});
    t += pc::pit_from_ms(burst % 2 == 0 ? 3 : 60);
  }
  return events;
}

TEST(SpeakerSynth, OutputIsTheSameWhateverTheBufferSize) {
  const auto events = busy_script();
  const size_t total = 48000;
  for (bool filter : {false, true}) {
    pc::SynthOptions options;
    options.speaker_filter = filter;
    std::vector<int16_t> reference(total);
    {
      SpeakerSynth synth(48000, options);
      for (const auto& e : events) synth.push(e);
      synth.render(reference.data(), total);
    }
    ASSERT_NE(std::count(reference.begin(), reference.end(), int16_t{0}), static_cast<ptrdiff_t>(total));
    for (size_t block : {1u, 64u, 441u, 512u, 4096u}) {
      SpeakerSynth synth(48000, options);
      for (const auto& e : events) synth.push(e);
      std::vector<int16_t> out(total);
      for (size_t at = 0; at < total; at += block) synth.render(out.data() + at, std::min(block, total - at));
      EXPECT_EQ(out, reference) << "blocks of " << block << (filter ? " with filter" : "");
    }
  }
}

// Mode 3 loads a new count at the end of the current half cycle, so a count written and replaced
// within one half cycle is never heard, and it does not matter when in the half cycle it came.
TEST(SpeakerSynth, NewCountTakesEffectAtTheEndOfTheHalfCycle) {
  const uint16_t first = divisor_for(500);
  const uint16_t unheard = divisor_for(3000);
  const uint16_t second = divisor_for(660);
  const PitTime start = 5000;
  const PitTime half = first / 2;  // even: both halves alike
  ASSERT_EQ(first % 2, 0);

  auto play = [&](std::vector<SpeakerEvent> changes) {
    SpeakerSynth synth(48000, bare());
    synth.push({start, first, true});
    for (const auto& e : changes) synth.push(e);
    return render(synth, 4800);
  };
  const auto reference = play({{start + 3 * half + 1, second, true}});
  EXPECT_EQ(play({{start + 3 * half + 10, unheard, true}, {start + 4 * half - 1, second, true}}), reference);
  EXPECT_EQ(play({{start + 4 * half, second, true}}), reference);  // written right at the reload
  EXPECT_NE(play({{start + 4 * half + 1, second, true}}), reference);
  EXPECT_NE(play({{start + 3 * half, second, true}}), reference);

  // A count written at the very moment the speaker is switched on is the one it starts with.
  SpeakerSynth direct(48000, bare());
  direct.push({start, second, true});
  SpeakerSynth replaced(48000, bare());
  replaced.push({start, first, true});
  replaced.push({start, second, true});
  EXPECT_EQ(render(replaced, 4800), render(direct, 4800));
}

TEST(SpeakerSynth, LateOrDisorderedChangesAreTakenAtTheEarliestOpenMoment) {
  SpeakerSynth synth(48000, bare());
  render(synth, 480);
  synth.push({10, divisor_for(1000), true});  // long past
  const auto sounding = render(synth, 480);
  synth.push({5, 0, false});  // before the change before it
  const auto stopped = render(synth, 480);
  EXPECT_EQ(synth.late_events(), 2u);
  EXPECT_GT(*std::max_element(sounding.begin(), sounding.end()), 0.2f);
  EXPECT_LT(std::fabs(stopped.back()), 1e-3f);
}

TEST(SpeakerSynth, SpeakerFilterKeepsTheMiddleAndCutsTheEnds) {
  auto fundamental = [](uint32_t hz, bool filter) {
    pc::SynthOptions o;
    o.speaker_filter = filter;
    SpeakerSynth synth(48000, o);
    const uint16_t divisor = divisor_for(hz);
    synth.push({0, divisor, true});
    render(synth, 12000);
    const Spectrum s(render(synth, 16384), 48000);
    const double f0 = tone_hz(divisor);
    return decibels(s.band_power(f0 - 10, f0 + 10));
  };
  EXPECT_NEAR(fundamental(1000, true), fundamental(1000, false), 1.0);
  EXPECT_LT(fundamental(60, true), fundamental(60, false) - 10.0);
  EXPECT_LT(fundamental(10000, true), fundamental(10000, false) - 10.0);
}

TEST(SpeakerSynth, VolumeAndMutedVolume) {
  auto peak = [](int volume) {
    pc::SynthOptions o = bare();
    o.volume_percent = volume;
    SpeakerSynth synth(48000, o);
    synth.push({0, divisor_for(300), true});
    std::vector<int16_t> out(4800);
    synth.render(out.data(), out.size());
    return *std::max_element(out.begin(), out.end());
  };
  const int full = peak(100);
  EXPECT_GT(full, 0.25 * 32767);
  EXPECT_LT(full, 0.25 * 32767 * 1.3);  // the band-limited edges overshoot a little
  EXPECT_NEAR(peak(50), full / 4.0, 2.0);
  EXPECT_EQ(peak(0), 0);
}

}  // namespace

namespace {

// Mute is the synthesiser's: a muted start is silence, and muting or sounding again while a tone
// plays fades over MUTE_FADE_SECONDS, after which the output is the unmuted synthesiser's.
TEST(SpeakerSynth, MuteIsSilenceAndAChangeWhilePlayingFades) {
  const int rate = 48000;
  const auto fade = static_cast<size_t>(SpeakerSynth::MUTE_FADE_SECONDS * rate);
  pc::SynthOptions muted_options = bare();
  muted_options.muted = true;
  SpeakerSynth plain(rate, bare());
  SpeakerSynth muted(rate, muted_options);
  for (SpeakerSynth* s : {&plain, &muted}) s->push({0, divisor_for(440), true});
  const auto loud = render(plain, 4800);
  const auto quiet = render(muted, 4800);
  EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](float v) { return v == 0.0f; }));
  ASSERT_TRUE(std::any_of(loud.begin(), loud.end(), [](float v) { return v != 0.0f; }));

  muted.set_muted(false);
  const auto after = render(muted, 4800);
  const auto reference = render(plain, 4800);
  for (size_t i = 0; i < fade; ++i) EXPECT_LE(std::abs(after[i]), std::abs(reference[i]) + 1e-6f) << i;
  EXPECT_LT(std::abs(after[0]), 0.01f);
  for (size_t i = fade + 1; i < after.size(); ++i) ASSERT_EQ(after[i], reference[i]) << i;

  plain.set_muted(true);
  const auto fading = render(plain, 4800);
  for (size_t i = fade + 1; i < fading.size(); ++i) ASSERT_EQ(fading[i], 0.0f) << i;
}

}  // namespace
