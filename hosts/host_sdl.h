// The desktop host: an SDL2 window with the picture at 4:3, the keyboard by key position, the
// mouse as mickeys, and the speaker through the audio device.
#pragma once
#include <memory>
#include <string>

#include "hosts/host_sdl_audio.h"
#include "hosts/window_options.h"
#include "hosts/window_settings_file.h"
#include "machine/host.h"

namespace pc {

class SdlHost final : public Host {
 public:
  explicit SdlHost(WindowOptions options);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Opens the window, hidden until the game's first picture that is not all black (or half a
  // second), and then the audio device and the gamepads; false with a message on standard
  // error if there is no display.
  bool open();
  // Before open: the window's changes of size, full screen and mute are written to `file` (which
  // must outlive the host).
  void remember_settings_in(WindowSettingsFile* file) { settings_file_ = file; }

  PitTime now() override;
  int64_t epoch_seconds_at_start() override { return epoch_at_start_; }
  bool poll_event(HostEvent& event) override;
  void wait_until(PitTime deadline) override;
  void present(const uint32_t* pixels, std::span<const PictureRect> changed) override;
  void speaker(const SpeakerEvent& event) override;
  void set_title(const char* title) override;
  void set_note(const char* note) override;
  bool mouse_installed() override { return options_.mouse_installed; }

 private:
  PitTime raw_now() const;  // the real clock, paused or not
  // Shows the window with the last picture and opens what the first picture need not wait
  // for: the gamepads, the audio device, the pointer's capture.
  void show_window();
  void show_window_if_late();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  WindowOptions options_;
  int64_t epoch_at_start_ = 0;
  WindowSettingsFile* settings_file_ = nullptr;
};

// Shows why the program cannot start in a message box of its own, for a start where no
// terminal shows what it printed (a double-click, a shortcut). Nothing where none can open.
void show_start_failure(const std::string& text);

}  // namespace pc
