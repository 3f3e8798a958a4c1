// A script or recording read and parsed for a run.
#pragma once
#include <string>
#include <vector>

#include "hosts/script.h"

// False with `message` (`FILE:LINE: reason`, or why the file cannot be read) when it cannot be
// played; true with a note in `message` (a last line cut short) or none.
bool load_script(const std::string& path, std::vector<pc::ScriptAction>& actions, pc::ScriptSettings& settings,
                 std::string& message);
