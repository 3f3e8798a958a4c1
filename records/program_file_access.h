// Whether the program file can take a save, asked before any save is made, so that the player
// hears from the start that results will not be kept (a read-only copy, a folder or a medium
// that cannot be written), not only when the first result is lost.
#pragma once

namespace program_file {

// 0 when a save could put a new file in place of `path`, else the errno value of the reason
// (EACCES, EROFS, ...). The same checks as the save's own: the file itself may be written (a
// running program's ETXTBSY is no obstacle to the rename), and its folder may take a new file.
int why_not_writable(const char* path);

}  // namespace program_file
