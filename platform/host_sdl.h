// The desktop host: an SDL2 window with the picture at 4:3, the keyboard by key position, the
// mouse as mickeys, and the speaker through the audio device.
#pragma once
#include <memory>

#include "platform/host.h"
#include "platform/host_sdl_audio.h"

namespace pc {

enum class ScaleMode {
  sharp,    // whole-number nearest-neighbour, then linear to 4:3 (the default)
  integer,  // whole-number factors only, near 4:3
  square,   // square pixels: 640 x 350 as it is in memory
  nearest,  // plain nearest-neighbour to 4:3
};

// How the window's picture is drawn (see host_sdl_video.h).
enum class RendererChoice {
  automatic,  // on the GPU where there is one, else on the CPU
  gpu,        // the accelerated renderer, even a software rasteriser
  software,   // always on the CPU
};

struct SdlHostOptions {
  ScaleMode scale = ScaleMode::sharp;
  RendererChoice renderer = RendererChoice::automatic;
  bool fullscreen = false;
  bool mouse_installed = true;
  AudioOptions audio;
};

class SdlHost final : public Host {
 public:
  explicit SdlHost(SdlHostOptions options);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Opens the window and the audio device; false with a message on standard error if there is
  // no display.
  bool open();

  PitTime now() override;
  int64_t epoch_seconds_at_start() override { return epoch_at_start_; }
  bool poll_event(HostEvent& event) override;
  void wait_until(PitTime deadline) override;
  void present(const uint32_t* pixels, std::span<const PictureRect> changed) override;
  void speaker(const SpeakerEvent& event) override;
  bool mouse_installed() override { return options_.mouse_installed; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  SdlHostOptions options_;
  int64_t epoch_at_start_ = 0;
};

}  // namespace pc
