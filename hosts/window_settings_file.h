// Where the window's remembered settings live ($XDG_CONFIG_HOME/zelmot/zelmot.conf, by default
// ~/.config/zelmot/zelmot.conf), read once at start and written whole when one changes. Only the
// window uses it: the headless runner neither reads nor writes it.
#pragma once
#include <functional>
#include <string>

#include "hosts/window_settings.h"

namespace pc {

// The settings file's path from the environment (XDG_CONFIG_HOME when it is an absolute path,
// else HOME/.config); empty when neither gives one.
std::string settings_file_path(const std::function<const char*(const char*)>& getenv);

class WindowSettingsFile {
 public:
  explicit WindowSettingsFile(std::string path) : path_(std::move(path)) {}

  // Reads the file if there is one; each line it cannot take is named on standard error and left
  // out. A missing file is no error.
  void load();
  // Writes the settings as they are now, keeping every line of the file they do not own
  // (rewrite_window_settings): a new file beside the old one, renamed over it, so a
  // crash leaves one or the other whole and a symbolic link in its place is replaced, never
  // followed. The folder is made when missing. False (said once a run) when it cannot be written.
  bool save();

  const WindowSettings& settings() const { return settings_; }
  WindowSettings& settings() { return settings_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  WindowSettings settings_;
  bool save_failure_told_ = false;
};

}  // namespace pc
