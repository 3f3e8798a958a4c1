// Where the program file is. The record lives in the file named "zelmot.exe" in the current
// folder; a program started from elsewhere (a file manager, a shortcut, a terminal in another
// folder) finds none there and uses its own file instead, with the same record rules.
#pragma once
#include <optional>
#include <string>

namespace program_file {

struct Location {
  std::string path;                    // the file to use; empty when there is none
  std::optional<std::string> problem;  // why there is none, for the player
};

// "zelmot.exe" in the current folder when it is there; when the folder holds nothing of that
// name, `own_file` (the running program's file, when known). Something else of that name in
// the current folder (a folder, a dangling link) is reported, not passed over.
Location locate(const std::optional<std::string>& own_file);

// The running program's own file (from /proc/self/exe on Linux, GetModuleFileNameW on
// Windows), or no value where the system does not say.
std::optional<std::string> running_program_file();

}  // namespace program_file
