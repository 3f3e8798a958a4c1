// The speaker's sound: the game thread's cost per change, the callback's cost per second of
// audio, and the delay from a change to its edge in the device's stream.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "hosts/audio/audio_clock.h"
#include "hosts/audio/sample_clock.h"
#include "hosts/audio/speaker_event_ring.h"
#include "hosts/audio/speaker_synth.h"

namespace {

constexpr int RATE = 48000;
constexpr size_t BLOCK = 512;

// What SdlAudio::push does on the game thread.
void BM_RingPush(benchmark::State& state) {
  pc::SpeakerEventRing ring;
  const size_t batch = ring.capacity();
  pc::SpeakerEvent e{0, 1193, true};
  for (auto _ : state) {
    for (size_t i = 0; i < batch; ++i) {
      e.time += 1;
      ring.push(e);
    }
    state.PauseTiming();
    pc::SpeakerEvent out;
    while (ring.pop(out)) {}
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * batch));
}
BENCHMARK(BM_RingPush);

// One second of audio rendered in device-sized blocks; the time per iteration is the callback's
// share of one core (1 s = 100 %).
void render_second(benchmark::State& state, const std::vector<pc::SpeakerEvent>& events, bool filter) {
  std::vector<int16_t> out(BLOCK);
  for (auto _ : state) {
    pc::SynthOptions options;
    options.speaker_filter = filter;
    pc::SpeakerSynth synth(RATE, options);
    for (const auto& e : events) synth.push(e);
    for (size_t done = 0; done < static_cast<size_t>(RATE); done += BLOCK) {
      synth.render(out.data(), BLOCK);
      benchmark::DoNotOptimize(out.data());
    }
  }
}

void BM_RenderTone20kHz(benchmark::State& state) {
  render_second(state, {{0, 1193181 / 20000, true}}, state.range(0) != 0);
}
BENCHMARK(BM_RenderTone20kHz)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The level-up sweep's kind of load: random tones of 10 to 30 kHz, a change every 40 us.
void BM_RenderRandomSweep(benchmark::State& state) {
  std::vector<pc::SpeakerEvent> events;
  std::srand(1);
  for (pc::PitTime t = 0; t < pc::PIT_HZ; t += 48) {
    events.push_back({t, static_cast<uint16_t>(1193181 / (10000 + std::rand() % 20000)), true});
  }
  render_second(state, events, true);
}
BENCHMARK(BM_RenderRandomSweep)->Unit(benchmark::kMillisecond);

void BM_RenderSilence(benchmark::State& state) { render_second(state, {}, true); }
BENCHMARK(BM_RenderSilence)->Unit(benchmark::kMicrosecond);

// The audio callback simulated on a virtual clock: callbacks every block with up to 2 ms of
// jitter, and a tone started at a random moment between them. Reported: the time from the call
// to the middle of its first edge in the stream, taking the stream to be heard from the moment
// each block is handed over (what the operating system adds on top is not ours to see).
void BM_LatencyCallToEdge(benchmark::State& state) {
  double worst = 0, sum = 0, best = 1e9;
  int runs = 0;
  std::srand(3);
  for (auto _ : state) {
    for (int trial = 0; trial < 200; ++trial) {
      pc::SpeakerEventRing ring;
      pc::SpeakerSynth synth(RATE, {false, 100});
      pc::AudioClock clock(RATE, BLOCK);
      struct Feed : pc::SpeakerEventFeed {
        pc::SpeakerEventRing* ring;
        pc::AudioClock* clock;
        bool next(pc::SpeakerEvent& e) override {
          if (!ring->pop(e)) return false;
          e.time = clock->to_stream(e.time);
          return true;
        }
      } feed;
      feed.ring = &ring;
      feed.clock = &clock;

      const pc::PitTime block_time = pc::time_of_frame(BLOCK, RATE);
      const pc::PitTime call = pc::pit_from_ms(300) + static_cast<pc::PitTime>(std::rand()) % block_time;
      bool pushed = false;
      std::vector<int16_t> out(BLOCK);
      for (uint64_t frame = 0, n = 0; frame < static_cast<uint64_t>(RATE); frame += BLOCK, ++n) {
        const pc::PitTime callback_at =
            pc::pit_from_ms(100) + n * block_time + static_cast<pc::PitTime>(std::rand() % 2000) * 1193 / 1000;
        if (!pushed && callback_at >= call) {
          ring.push({call, 1193181 / 440, true});
          pushed = true;
        }
        clock.on_callback(callback_at, frame);
        synth.render(out.data(), BLOCK, feed);
        size_t first = BLOCK;
        for (size_t i = 0; i < BLOCK; ++i) {
          if (std::abs(out[i]) >= 32767 / 8) {  // half the amplitude: the edge's middle
            first = i;
            break;
          }
        }
        if (first < BLOCK) {
          const double heard_ms = static_cast<double>(callback_at - call) * 1000.0 / pc::PIT_HZ +
                                  static_cast<double>(first) * 1000.0 / RATE;
          worst = std::max(worst, heard_ms);
          best = std::min(best, heard_ms);
          sum += heard_ms;
          ++runs;
          break;
        }
      }
    }
  }
  state.counters["best_ms"] = best;
  state.counters["mean_ms"] = sum / runs;
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_LatencyCallToEdge)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
