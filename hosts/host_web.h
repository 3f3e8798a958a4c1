// The browser host: the page's canvas, its keyboard and mouse events, WebAudio for the speaker,
// and the browser's timers for sleeping. The game's synchronous waits become yields to the
// browser (the program is built with Asyncify), so an idle page costs next to nothing.
#pragma once
#include <deque>
#include <memory>
#include <string>

#include "hosts/host_web_audio.h"
#include "hosts/window_options.h"
#include "machine/host.h"

namespace pc {

class WebHost final : public Host {
 public:
  explicit WebHost(const WindowOptions& options);
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  PitTime now() override;
  int64_t epoch_seconds_at_start() override { return epoch_at_start_; }
  bool poll_event(HostEvent& event) override;
  void wait_until(PitTime deadline) override;
  void present(const uint32_t* pixels, std::span<const PictureRect> changed) override;
  void speaker(const SpeakerEvent& event) override;
  bool mouse_installed() override { return options_.mouse_installed; }
  void set_title(const char* title) override;
  void set_note(const char* note) override;

  // Called whenever the program yields to the browser.
  void set_idle_hook(void (*hook)()) { idle_hook_ = hook; }

  // Input from the page (see the functions exported in host_web.cpp).
  void queue(const HostEvent& event) { events_.push_back(event); }

 private:
  WindowOptions options_;
  double start_ms_ = 0;
  int64_t epoch_at_start_ = 0;
  std::deque<HostEvent> events_;
  std::unique_ptr<uint8_t[]> rgba_;  // the picture as the canvas takes it
  WebAudio audio_;
  bool audio_ready_ = false;
  void (*idle_hook_)() = nullptr;
};

}  // namespace pc
