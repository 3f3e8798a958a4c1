#include "hosts/host_sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include "hosts/audio/audio_clock.h"
#include "hosts/audio/speaker_event_ring.h"
#include "hosts/audio/speaker_synth.h"
#include "hosts/os/system.h"

namespace pc {
namespace {

// Muting and unmuting fade over this long instead of cutting the wave.
// The device sleeps after this long of exact silence.
constexpr double SILENCE_BEFORE_SLEEP_SECONDS = 1.0;

PitTime pit_from_counter(uint64_t ticks, uint64_t hz) { return ticks / hz * PIT_HZ + ticks % hz * PIT_HZ / hz; }

bool no_sound(const char* reason) {
  std::fprintf(stderr, "zelmot: no sound output (%s); the game plays silent\n", reason);
  return false;
}

}  // namespace

struct SdlAudio::Impl {
  std::string failure_reason;  // why the device did not open
  SDL_AudioDeviceID device = 0;
  bool subsystem = false;
  SpeakerEventRing ring;
  std::unique_ptr<SpeakerSynth> synth;
  std::unique_ptr<AudioClock> clock;
  uint64_t opened_at = 0;  // performance counter
  uint64_t counter_hz = 1;
  PitTime machine_at_open = 0;
  std::atomic<bool> muted{false};  // the synthesiser follows it, fading
  AudioOptions options;
  bool asleep = false;                   // game thread: the device is closed for silence
  uint64_t silent_frames = 0;            // callback only
  std::atomic<bool> silent_long{false};  // set by the callback, taken by the game thread

  // The machine's clock is the host's performance counter; read it here the same way.
  PitTime machine_now() const {
    return machine_at_open + pit_from_counter(SDL_GetPerformanceCounter() - opened_at, counter_hz);
  }

  // The synthesiser takes the changes from the ring as it reaches them, placed on the stream.
  class RingFeed : public SpeakerEventFeed {
   public:
    explicit RingFeed(Impl& impl) : impl_(impl) {}
    bool next(SpeakerEvent& event) override {
      if (!impl_.ring.pop(event)) return false;
      event.time = impl_.clock->to_stream(event.time);
      return true;
    }

   private:
    Impl& impl_;
  };

  void fill(int16_t* out, size_t frames) {
    clock->on_callback(machine_now(), synth->frames_rendered());
    RingFeed feed(*this);
    synth->set_muted(muted.load(std::memory_order_relaxed));
    synth->render(out, frames, feed);
    silent_frames = synth->at_rest() && ring.empty() ? silent_frames + frames : 0;
    if (silent_frames >= static_cast<uint64_t>(SILENCE_BEFORE_SLEEP_SECONDS * synth->sample_rate()))
      silent_long.store(true, std::memory_order_relaxed);
  }

  static void SDLCALL callback(void* user, Uint8* stream, int bytes) {
    auto* impl = static_cast<Impl*>(user);
    impl->fill(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t));
  }
};

SdlAudio::SdlAudio() : impl_(std::make_unique<Impl>()) {}

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open(const AudioOptions& options, PitTime machine_now) {
  close();
  os::quiet_audio_library();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return no_sound(SDL_GetError());
  impl_->subsystem = true;
  impl_->options = options;
  impl_->counter_hz = SDL_GetPerformanceFrequency();
  impl_->opened_at = SDL_GetPerformanceCounter();
  impl_->machine_at_open = machine_now;
  impl_->muted.store(options.muted);
  if (!open_device()) {
    const std::string reason = impl_->failure_reason;
    close();
    return no_sound(reason.c_str());
  }
  return true;
}

bool SdlAudio::open_device() {
  const AudioOptions& options = impl_->options;
  SDL_AudioSpec want{};
  want.freq = options.sample_rate > 0 ? options.sample_rate : 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = static_cast<Uint16>(std::clamp(options.buffer_frames, 64, 8192));
  want.callback = &Impl::callback;
  want.userdata = impl_.get();
  SDL_AudioSpec have{};
  // SDL converts to whatever the device wants but the rate and the block size, which the
  // synthesiser and the clock follow.
  impl_->device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (impl_->device == 0) {
    impl_->failure_reason = SDL_GetError();
    return false;
  }
  // A synthesiser at rest and a fresh clock: what a device that slept wakes up with is the
  // same as what it fell asleep with, and the clock places the next change anew.
  if (impl_->synth == nullptr || impl_->synth->sample_rate() != have.freq) {
    impl_->synth = std::make_unique<SpeakerSynth>(have.freq, synth_options_for(options));
  }
  impl_->clock = std::make_unique<AudioClock>(static_cast<uint32_t>(impl_->synth->sample_rate()), have.samples);
  impl_->silent_frames = 0;
  impl_->silent_long.store(false);
  impl_->asleep = false;
  SDL_PauseAudioDevice(impl_->device, 0);
  return true;
}

void SdlAudio::close_device() {
  if (impl_->device == 0) return;
  SDL_CloseAudioDevice(impl_->device);  // waits for a running callback
  impl_->device = 0;
  if (impl_->ring.dropped() != 0) {
    SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "%llu speaker changes were dropped (queue full)",
                static_cast<unsigned long long>(impl_->ring.dropped()));
  }
}

void SdlAudio::close() {
  close_device();
  impl_->asleep = false;
  if (impl_->subsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->subsystem = false;
  }
  impl_->synth.reset();
  impl_->clock.reset();
  SpeakerEvent discard;
  while (impl_->ring.pop(discard)) {}
}

void SdlAudio::sleep_if_silent() {
  if (impl_->device == 0 || !impl_->silent_long.load(std::memory_order_relaxed)) return;
  close_device();
  // The silence may have ended between the callback's look and the close.
  if (!impl_->ring.empty()) {
    open_device();
    return;
  }
  impl_->asleep = true;
}

void SdlAudio::push(const SpeakerEvent& event) {
  if (impl_->device == 0 && !impl_->asleep) return;
  impl_->ring.push(event);
  if (impl_->asleep && !open_device()) {
    // The device has gone away meanwhile: the game goes on silent.
    impl_->asleep = false;
    SpeakerEvent discard;
    while (impl_->ring.pop(discard)) {}
  }
}

void SdlAudio::set_muted(bool muted) { impl_->muted.store(muted, std::memory_order_relaxed); }

}  // namespace pc
