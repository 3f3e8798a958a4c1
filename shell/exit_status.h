// The program's exit statuses besides its own 0 (an orderly end) and 1 (a failure).
#pragma once

inline constexpr int EXIT_BAD_SCRIPT = 2;          // a script or recording that cannot be read or played
inline constexpr int EXIT_OUTPUT_NOT_WRITTEN = 3;  // a shot, a trace, a recording or a state not written
