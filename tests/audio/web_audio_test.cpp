// The page's sound: the speaker's changes rendered on the machine's clock at each yield of the
// page, however unevenly the page yields.
#include "hosts/host_web_audio.h"

#include <gtest/gtest.h>

#include "hosts/audio/sample_clock.h"

namespace {

using pc::pit_from_ms;
using pc::PitTime;

constexpr int RATE = 48000;

int posted_frames = 0;
void count_posted(const float*, int frames) { posted_frames += frames; }

// The landing's sweep as the machine stamps it: a change every 48 clocks from `at`, then off.
void push_sweep(pc::WebAudio& audio, PitTime at) {
  for (uint16_t hz = 300; hz < 449; hz = static_cast<uint16_t>(hz + 2), at += 48)
    audio.push({at, static_cast<uint16_t>(1193181 / hz), true});
  audio.push({at, 0, false});
}

// The page yields every `gap_ms` while the game waits; the sweep comes right after one yield and
// the next comes 1 ms later (the machine waiting out the sweep's own time), then every 8 ms.
// Its 3 ms must come out as sound: squeezed onto one instant, on and off at once, it is silence
// and no block is posted at all.
TEST(WebAudio, ASweepAfterAnyRhythmOfYieldsIsHeard) {
  for (const int gap_ms : {1, 8, 16, 25, 33, 55, 200}) {
    SCOPED_TRACE(gap_ms);
    pc::WebAudio audio;
    PitTime now = pit_from_ms(1750);
    audio.started(RATE, now);
    posted_frames = 0;
    for (int i = 0; i < 60; ++i) audio.pump(now += pit_from_ms(static_cast<uint64_t>(gap_ms)), &count_posted);
    EXPECT_EQ(posted_frames, 0) << "silence is not posted";
    push_sweep(audio, now + 40);
    audio.pump(now += pit_from_ms(1), &count_posted);
    for (int i = 0; i < 40; ++i) audio.pump(now += pit_from_ms(8), &count_posted);
    EXPECT_GT(posted_frames, RATE * 3 / 1000);
  }
}

}  // namespace
