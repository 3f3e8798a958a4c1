/*
 * Finds, loads and saves the window's settings file. Loading checks the file's kind and size
 * before opening it, then replaces the settings in memory with what the text gives. Saving reads
 * the file anew, so the player's lines edited since the start are merged with the settings in
 * memory before the file is replaced. With an empty path, loading does nothing and saving returns
 * false without a message.
 */
#include "hosts/window_settings_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "hosts/os/replace_file.h"

namespace pc {

namespace {

// More than any settings file needs: a larger one is not read at all.
constexpr std::uintmax_t MAX_SETTINGS_BYTES = 64 * 1024;

}  // namespace

std::string settings_file_path(const std::function<const char*(const char*)>& getenv) {
  const std::string folder = os::user_config_folder(getenv);
  if (folder.empty()) return {};
  return (std::filesystem::path(folder) / "zelmot" / "zelmot.conf").string();
}

void WindowSettingsFile::load() {
  std::error_code ec;
  if (path_.empty() || !std::filesystem::exists(path_, ec)) return;
  // The kind is tested first, so a pipe is never opened, which could block. When file_size fails
  // it returns the largest value, which counts as too large.
  if (!std::filesystem::is_regular_file(path_, ec) || std::filesystem::file_size(path_, ec) > MAX_SETTINGS_BYTES) {
    std::fprintf(stderr, "zelmot: %s is not a settings file of up to 64 KiB; not read\n", path_.c_str());
    return;
  }
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file puts only `text` in a failed state, not `in`, so it loads as a file that sets
  // nothing.
  if (!in) {
    std::fprintf(stderr, "zelmot: cannot read %s; the settings are the defaults\n", path_.c_str());
    return;
  }
  std::vector<SettingsProblem> problems;
  settings_ = parse_window_settings(text.str(), problems);
  for (const SettingsProblem& p : problems)
    std::fprintf(stderr, "zelmot: %s:%d: %s; the line is ignored\n", path_.c_str(), p.line, p.reason.c_str());
}

bool WindowSettingsFile::save() {
  if (path_.empty()) return false;
  const std::filesystem::path target(path_);
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  // The player's own lines stay; a link in the file's place is replaced, so what it points to
  // is not read either.
  std::string old_text;
  if (std::filesystem::symlink_status(target, ec).type() == std::filesystem::file_type::regular &&
      std::filesystem::file_size(target, ec) <= MAX_SETTINGS_BYTES) {
    std::ifstream in(target, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (in) old_text = text.str();
  }
  // For a missing file or a link old_text is still empty, which yields a complete fresh file.
  const std::string error = os::replace_file(path_, rewrite_window_settings(old_text, settings_));
  if (error.empty()) return true;
  if (!save_failure_told_) {
    save_failure_told_ = true;
    std::fprintf(stderr, "zelmot: cannot write the settings to %s: %s\n", path_.c_str(), error.c_str());
  }
  return false;
}

}  // namespace pc
