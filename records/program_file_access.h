// Whether the program file can take a save, asked before any save is made, so that the player
// hears from the start that results will not be kept (a read-only copy, a folder or a medium
// that cannot be written), not only when the first result is lost.
#pragma once
#include <optional>
#include <string>

namespace program_file {

// 0 when a save could put a new file in place of `path`, else the errno value of the reason
// (EACCES, EROFS, ...). The same checks as the save's own: the file itself may be written (a
// running program's ETXTBSY is no obstacle to the rename), and its folder may take a new file.
int why_not_writable(const char* path);

// Why the save's lock beside `path` cannot be taken: a lock that is not a plain file (a pipe, a
// folder, a link), which the save refuses ("zelmot.exe.lock is not a plain file; remove it").
// No value when there is none yet or it is a plain file.
std::optional<std::string> why_lock_unusable(const char* path);

}  // namespace program_file
