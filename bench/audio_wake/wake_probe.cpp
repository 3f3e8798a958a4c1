// How long the speaker's first change takes to reach the sound stream when the audio device has
// gone to sleep after a second of silence: the time the change's call spends opening the device
// again, and where its first edge lands in the stream the device starts afresh. Run by
// bench/audio_wake.sh with SDL's disk driver, whose stream is a file.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "hosts/host_sdl_audio.h"

using namespace std::chrono;

int main(int argc, char** argv) {
  const char* stream_file = argc > 1 ? argv[1] : "stream.raw";
  SDL_Init(0);
  pc::SdlAudio audio;
  const pc::AudioOptions options;
  const auto start = steady_clock::now();
  auto machine_now = [&] {
    return static_cast<pc::PitTime>(duration_cast<microseconds>(steady_clock::now() - start).count() * pc::PIT_HZ /
                                    1000000);
  };
  if (!audio.open(options, machine_now())) return 1;
  constexpr uint16_t TONE_1KHZ = 1193;
  for (int round = 1; round <= 5; ++round) {
    audio.push({machine_now(), TONE_1KHZ, true});
    std::this_thread::sleep_for(milliseconds(50));
    audio.push({machine_now(), TONE_1KHZ, false});
    std::this_thread::sleep_for(milliseconds(1500));
    audio.sleep_if_silent();  // a second of silence has passed: the device closes
    const auto call = steady_clock::now();
    audio.push({machine_now(), TONE_1KHZ, true});  // opens it again
    const double reopen_ms = duration<double, std::milli>(steady_clock::now() - call).count();
    std::this_thread::sleep_for(milliseconds(120));
    audio.push({machine_now(), TONE_1KHZ, false});
    std::this_thread::sleep_for(milliseconds(30));
    long first = -1;
    long n = 0;
    if (FILE* f = std::fopen(stream_file, "rb")) {  // the stream since the device opened again
      int16_t v = 0;
      for (; std::fread(&v, sizeof v, 1, f) == 1; ++n)
        if (first < 0 && (v > 4096 || v < -4096)) first = n;
      std::fclose(f);
    }
    const double stream_ms = first < 0 ? -1.0 : 1000.0 * static_cast<double>(first) / options.sample_rate;
    std::printf("round %d: reopening %.1f ms, first edge %.1f ms into the new stream: call to edge %.1f ms\n", round,
                reopen_ms, stream_ms, reopen_ms + stream_ms);
  }
  audio.close();
  SDL_Quit();
}
