// Keeps the settings file up to date with what the player changes in the window: the mute key,
// full screen, the window's size. A size is written once it has settled (a drag at the window's
// edge makes many), and what is still to be written at the end.
#pragma once
#include "hosts/window_settings_file.h"
#include "machine/pc_time.h"

namespace pc {

class WindowSettingsKeeper {
 public:
  // Nothing is remembered until a file is given (the window opened `width` x `height` points).
  void attach(WindowSettingsFile* file, int width, int height);
  void mute_changed(bool muted);
  void fullscreen_changed(bool fullscreen);
  // The window's new size out of full screen (not while full screen or maximised).
  void window_resized(int width, int height, PitTime now);
  // Writes a size that has stayed for a while.
  void poll(PitTime now);
  // Writes what is still pending.
  void finish();

 private:
  static constexpr PitTime SIZE_SETTLES = PIT_HZ / 2;

  WindowSettingsFile* file_ = nullptr;
  int width_ = 0;  // the size last seen
  int height_ = 0;
  bool size_pending_ = false;
  PitTime size_changed_at_ = 0;
};

}  // namespace pc
