// A script or recording read and parsed for a run, its faults said on standard error.
#pragma once
#include <string>
#include <vector>

#include "hosts/script.h"

// False (with `FILE:LINE: reason` or why the file cannot be read) when it cannot be played.
bool load_script(const std::string& path, std::vector<pc::ScriptAction>& actions, pc::ScriptSettings& settings);
