/*
 * Writes a change of mute or full screen to the settings file at once, but holds a new window size
 * until it has stayed for half a second or finish is called. Without a file the calls do nothing.
 */
#include "hosts/window_settings_keeper.h"

#include <algorithm>

namespace pc {

void WindowSettingsKeeper::attach(WindowSettingsFile* file, int width, int height) {
  file_ = file;
  width_ = width;
  height_ = height;
  size_pending_ = false;
}

void WindowSettingsKeeper::mute_changed(bool muted) {
  if (file_ == nullptr) return;
  file_->settings().mute = muted;
  file_->save();
}

void WindowSettingsKeeper::fullscreen_changed(bool fullscreen) {
  if (file_ == nullptr) return;
  file_->settings().fullscreen = fullscreen;
  file_->save();
}

void WindowSettingsKeeper::window_resized(int width, int height, PitTime now) {
  if (file_ == nullptr || (width == width_ && height == height_)) return;
  width_ = width;
  height_ = height;
  size_pending_ = true;
  // Each new size restarts the wait: changes at 0, 0.3 and 0.6 seconds are written once, by the
  // first poll at 1.1 seconds or later.
  size_changed_at_ = now;
}

void WindowSettingsKeeper::poll(PitTime now) {
  if (size_pending_ && now - size_changed_at_ >= SIZE_SETTLES) finish();
}

void WindowSettingsKeeper::finish() {
  if (file_ == nullptr || !size_pending_) return;
  size_pending_ = false;
  // The file keeps what it can take again; a smaller window is remembered at the least size.
  file_->settings().window_width = std::clamp(width_, SETTINGS_MIN_WIDTH, SETTINGS_MAX_SIDE);
  file_->settings().window_height = std::clamp(height_, SETTINGS_MIN_HEIGHT, SETTINGS_MAX_SIDE);
  file_->save();
}

}  // namespace pc
