// What both program file implementations (program_file.cpp on POSIX systems,
// program_file_windows.cpp on Windows) share: the tests' hook before each step of a save and
// how long a save waits for another copy's lock (set through program_file.h).
#pragma once
#include <chrono>

#include "records/program_file.h"

namespace program_file {

// The step hook's answer before `step`: 0 to go on, else the error to fail with.
int fault_before(Step step);

std::chrono::milliseconds current_lock_patience();

}  // namespace program_file
