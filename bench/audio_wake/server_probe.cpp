// The sleeping audio device on a real sound server: bench/audio_wake_server.sh starts a private
// PulseAudio with a null sink, and this probe plays tones through the window's audio code (SDL's
// pulseaudio driver) on a device that stayed open and on one woken from its sleep, while a thread
// of its own records the sink's monitor and stamps every block with the time it reached the
// server (read time less the recording's latency). So each tone's delay from its call to its
// first sample at the server is measured on one clock. It also looks for clicks where the device
// closes and opens, and measures the CPU of an idle open device against a closed one, the
// probe's and the server's.
#include <SDL.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hosts/host_sdl_audio.h"

using namespace std::chrono;

namespace {

constexpr int RATE = 48000;
constexpr uint16_t TONE_1KHZ = 1193;
constexpr int ONSET_LEVEL = 2000;  // of 32767: a tone's first edge
constexpr size_t WARM_UP = 2;      // tones left out
constexpr int CLICK_LEVEL = 100;   // about -50 dBFS: anything above it where no tone plays is heard

double seconds_since(steady_clock::time_point t0) { return duration<double>(steady_clock::now() - t0).count(); }

// CPU seconds (user + system) of a process from /proc/PID/stat.
double process_cpu(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::vector<std::string> fields;
  std::string field;
  for (char c : stat.substr(close + 2)) {
    if (c == ' ') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
  if (fields.size() < 13) return 0;
  return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double own_cpu() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Tone {
  bool woken;
  double call;         // seconds since the probe's start
  double blocked = 0;  // seconds the call kept the game's thread (opening a sleeping device)
};

// The monitor's samples, each block with the time its first sample reached the server.
struct Block {
  double at;
  std::vector<int16_t> samples;
};

class MonitorRecorder {
 public:
  bool start(steady_clock::time_point t0) {
    t0_ = t0;
    pa_sample_spec spec{PA_SAMPLE_S16LE, RATE, 1};
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.fragsize = BLOCK * sizeof(int16_t);
    int error = 0;
    pa_ = pa_simple_new(nullptr, "zelmot-probe", PA_STREAM_RECORD, "zelmot_null.monitor", "monitor", &spec, nullptr,
                        &attr, &error);
    if (pa_ == nullptr) {
      std::fprintf(stderr, "cannot record the monitor: %s\n", pa_strerror(error));
      return false;
    }
    thread_ = std::thread([this] { run(); });
    return true;
  }
  std::vector<Block> stop() {
    running_ = false;
    thread_.join();
    pa_simple_free(pa_);
    return std::move(blocks_);
  }

 private:
  static constexpr int BLOCK = 240;  // 5 ms
  void run() {
    while (running_) {
      Block b;
      b.samples.resize(BLOCK);
      int error = 0;
      if (pa_simple_read(pa_, b.samples.data(), BLOCK * sizeof(int16_t), &error) < 0) return;
      const double latency = static_cast<double>(pa_simple_get_latency(pa_, &error)) * 1e-6;
      b.at = seconds_since(t0_) - latency - static_cast<double>(BLOCK) / RATE;
      blocks_.push_back(std::move(b));
    }
  }
  pa_simple* pa_ = nullptr;
  steady_clock::time_point t0_;
  std::thread thread_;
  std::atomic<bool> running_{true};
  std::vector<Block> blocks_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: server_probe SERVER_PID\n");
    return 2;
  }
  const long server_pid = std::atol(argv[1]);
  SDL_Init(0);
  pc::SdlAudio audio;
  const pc::AudioOptions options;
  const auto start = steady_clock::now();
  auto machine_now = [&] {
    return static_cast<pc::PitTime>(duration_cast<microseconds>(steady_clock::now() - start).count() * pc::PIT_HZ /
                                    1000000);
  };
  MonitorRecorder recorder;
  if (!recorder.start(start)) return 1;
  // The recording's first seconds come in bursts whose latency the server does not yet know.
  std::this_thread::sleep_for(seconds(3));
  if (!audio.open(options, machine_now())) return 1;
  std::this_thread::sleep_for(milliseconds(500));

  std::vector<Tone> tones;
  std::vector<double> closes;
  auto tone = [&](bool woken) {
    tones.push_back({woken, seconds_since(start)});
    audio.push({machine_now(), TONE_1KHZ, true});
    tones.back().blocked = seconds_since(start) - tones.back().call;
    std::this_thread::sleep_for(milliseconds(100));
    audio.push({machine_now(), TONE_1KHZ, false});
  };
  // Two first tones that are left out: the server's first stream of a run settles its latency.
  tone(false);
  std::this_thread::sleep_for(milliseconds(500));
  tone(false);
  for (int round = 0; round < 10; ++round) {
    // On a device that is open and playing silence.
    std::this_thread::sleep_for(milliseconds(400));
    tone(false);
    // After a second and a half of silence the device is closed; woken half a second later.
    std::this_thread::sleep_for(milliseconds(1500));
    closes.push_back(seconds_since(start));
    audio.sleep_if_silent();
    std::this_thread::sleep_for(milliseconds(500));
    tone(true);
    std::this_thread::sleep_for(milliseconds(300));
  }

  std::this_thread::sleep_for(milliseconds(300));  // the last tone's blocks
  const std::vector<Block> blocks = recorder.stop();

  // CPU: ten seconds with the device open and silent, ten with it closed. What the server says
  // of the open stream's latency first.
  std::this_thread::sleep_for(milliseconds(200));
  std::fflush(stdout);
  if (std::system("pactl list sink-inputs | grep -i latency") != 0) std::printf("(no latency from pactl)\n");
  double cpu_open = own_cpu(), server_open = process_cpu(server_pid);
  std::this_thread::sleep_for(seconds(10));
  cpu_open = own_cpu() - cpu_open;
  server_open = process_cpu(server_pid) - server_open;
  std::this_thread::sleep_for(milliseconds(1200));
  audio.sleep_if_silent();
  double cpu_closed = own_cpu(), server_closed = process_cpu(server_pid);
  std::this_thread::sleep_for(seconds(10));
  cpu_closed = own_cpu() - cpu_closed;
  server_closed = process_cpu(server_pid) - server_closed;
  audio.close();
  SDL_Quit();

  // Each tone's first sample at the server: the first loud one after its call.
  auto first_loud_after = [&](double t) -> double {
    for (const Block& b : blocks) {
      if (b.at + static_cast<double>(b.samples.size()) / RATE < t) continue;
      for (size_t i = 0; i < b.samples.size(); ++i)
        if (std::abs(b.samples[i]) >= ONSET_LEVEL && b.at + static_cast<double>(i) / RATE >= t - 0.001)
          return b.at + static_cast<double>(i) / RATE;
    }
    return -1;
  };
  std::vector<double> awake_ms, woken_ms, blocked_ms;
  std::vector<double> onsets;
  for (size_t k = WARM_UP; k < tones.size(); ++k) {
    const double at = first_loud_after(tones[k].call);
    if (at < 0) {
      std::printf("tone %zu never reached the server\n", k);
      return 1;
    }
    onsets.push_back(at);
    (tones[k].woken ? woken_ms : awake_ms).push_back(1000 * (at - tones[k].call));
    if (tones[k].woken) blocked_ms.push_back(1000 * tones[k].blocked);
    if (std::getenv("PROBE_VERBOSE"))
      std::printf("%s %.1f ms\n", tones[k].woken ? "woken" : "awake", 1000 * (at - tones[k].call));
  }
  auto summary = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    char text[120];
    std::snprintf(text, sizeof text, "median %.1f ms (%.1f to %.1f)", v[v.size() / 2], v.front(), v.back());
    return std::string(text);
  };
  std::printf("call to first sample at the server, %zu tones each: open device %s; woken device %s\n", awake_ms.size(),
              summary(awake_ms).c_str(), summary(woken_ms).c_str());
  std::printf("the woken device's call held the game's thread %s\n", summary(blocked_ms).c_str());

  // Clicks: the loudest sample where no tone plays (from 5 ms before a tone's first sample to
  // 400 ms after it), and the loudest in the 50 ms round each close.
  int quiet_peak = 0;
  double quiet_at = 0;
  int close_peak = 0;
  for (const Block& b : blocks)
    for (size_t i = 0; i < b.samples.size(); ++i) {
      const double t = b.at + static_cast<double>(i) / RATE;
      bool in_tone = t < tones[WARM_UP].call - 0.2;  // the warm-up
      for (double o : onsets) in_tone = in_tone || (t >= o - 0.005 && t < o + 0.4);
      const int v = std::abs(b.samples[i]);
      if (!in_tone && v > quiet_peak) {
        quiet_peak = v;
        quiet_at = t;
      }
      for (double c : closes)
        if (std::abs(t - c) < 0.05) close_peak = std::max(close_peak, v);
    }
  std::printf("loudest sample where no tone plays: %d of 32767 (%s), at %.2f s; round the closes: %d\n", quiet_peak,
              quiet_peak > CLICK_LEVEL ? "a click" : "no click", quiet_at, close_peak);
  std::printf(
      "CPU over 10 s, device open and silent: probe %.3f s, server %.3f s; device closed: probe %.3f s, "
      "server %.3f s\n",
      cpu_open, server_open, cpu_closed, server_closed);
}
