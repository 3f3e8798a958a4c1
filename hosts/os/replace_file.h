// Files the window host keeps for the player (the remembered settings), written so that a crash
// or a planted link can never leave half a file or write somewhere else: one implementation for
// POSIX systems (replace_file_posix.cpp) and one for Windows (replace_file_windows.cpp).
#pragma once
#include <functional>
#include <string>

namespace os {

// Writes `contents` to a new file beside `path` (made exclusively, so nothing already there is
// written through), flushes it to the disk and renames it over `path`: a crash leaves the old
// file or the new one whole, and a symbolic link at `path` is replaced, never followed. Empty
// when done, else the system's reason.
std::string replace_file(const std::string& path, const std::string& contents);

// The folder of the player's own settings: XDG_CONFIG_HOME when it is an absolute path, else
// HOME/.config; on Windows %APPDATA%. Empty when the environment gives none.
std::string user_config_folder(const std::function<const char*(const char*)>& getenv);

}  // namespace os
