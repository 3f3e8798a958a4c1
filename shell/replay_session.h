// `zelmot.exe --replay FILE`: a recording played back in the window (see hosts/replay_host.h).
#pragma once
#include "hosts/window_settings_file.h"
#include "shell/command_line.h"

int run_replay(const CommandLine& cl, pc::WindowSettingsFile& settings);
