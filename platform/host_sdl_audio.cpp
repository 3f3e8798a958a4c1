// A plain square wave from the speaker's changes; stands in until the band-limited synthesiser
// lands.
#include "platform/host_sdl_audio.h"

#include <SDL.h>

#include <array>
#include <atomic>

namespace pc {

// Each index has one writer: push moves tail and the callback moves head, and equal indexes mean
// the ring is empty. One slot stays free to tell full from empty, so 16383 changes fit.
struct SdlAudio::Impl {
  SDL_AudioDeviceID device = 0;
  std::array<SpeakerEvent, 16384> ring{};
  std::atomic<size_t> head{0};
  std::atomic<size_t> tail{0};
  int rate = 48000;
  int16_t level = 8191;
  bool muted = false;
  // Callback side.
  bool sounding = false;
  double phase = 0;
  double step = 0;
  PitTime audio_time = 0;  // machine time of the next sample
  // A change sounds a fiftieth of a second after its machine time, which leaves it time to reach
  // the ring before its sample is made.
  PitTime latency = PIT_HZ / 50;

  static void callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<Impl*>(user);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int frames = len / 2;
    for (int i = 0; i < frames; ++i) {
      const PitTime t = self->audio_time + static_cast<PitTime>(i) * PIT_HZ / static_cast<PitTime>(self->rate);
      size_t h = self->head.load(std::memory_order_relaxed);
      // Takes every change due by this sample before making it; when several are due, the last one
      // decides the sound.
      while (h != self->tail.load(std::memory_order_acquire) && self->ring[h].time + self->latency <= t) {
        const SpeakerEvent& e = self->ring[h];
        self->sounding = e.sounding;
        // A divisor of 0 counts as 65536, as in the PIT itself.
        const double divisor = e.divisor == 0 ? 65536.0 : e.divisor;
        self->step = (PIT_HZ / divisor) / self->rate;
        h = (h + 1) % self->ring.size();
        self->head.store(h, std::memory_order_release);
      }
      int16_t v = 0;
      if (self->sounding && !self->muted) {
        // phase runs from 0 up to 1 over one period and is high in the first half: a step of 0.25
        // gives two high samples, then two low.
        v = self->phase < 0.5 ? self->level : static_cast<int16_t>(-self->level);
        self->phase += self->step;
        self->phase -= static_cast<int>(self->phase);
      }
      out[i] = v;
    }
    self->audio_time += static_cast<PitTime>(frames) * PIT_HZ / static_cast<PitTime>(self->rate);
  }
};

SdlAudio::SdlAudio() : impl_(std::make_unique<Impl>()) {}
// The callback holds a bare pointer to Impl, so the device must close before impl_ is freed.
SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open(const AudioOptions& options, PitTime machine_now) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = options.sample_rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = static_cast<Uint16>(options.buffer_frames);
  want.callback = &Impl::callback;
  want.userdata = impl_.get();
  SDL_AudioSpec have{};
  impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (impl_->device == 0) return false;
  impl_->rate = have.freq;
  impl_->level = static_cast<int16_t>(8191 * options.volume_percent / 100);
  impl_->muted = options.muted;
  impl_->audio_time = machine_now;
  // The device opens paused, so rate, level and audio_time are in place before the first callback
  // reads them.
  SDL_PauseAudioDevice(impl_->device, 0);
  return true;
}

void SdlAudio::close() {
  if (impl_ && impl_->device != 0) {
    SDL_CloseAudioDevice(impl_->device);
    impl_->device = 0;
  }
}

void SdlAudio::push(const SpeakerEvent& event) {
  const size_t t = impl_->tail.load(std::memory_order_relaxed);
  const size_t next = (t + 1) % impl_->ring.size();
  if (next == impl_->head.load(std::memory_order_acquire)) return;  // full: the change is lost
  impl_->ring[t] = event;
  impl_->tail.store(next, std::memory_order_release);
}

void SdlAudio::set_muted(bool muted) { impl_->muted = muted; }

}  // namespace pc
