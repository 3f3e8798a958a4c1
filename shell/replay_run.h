// A recording played on a window's host (the desktop's or the page's): see hosts/replay_host.h.
#pragma once
#include <vector>

#include "hosts/script.h"
#include "machine/host.h"
#include "shell/command_line.h"

// Runs the program on the recording, shown in `window`, from the recording's seed, time of day,
// clock and mouse; the end waits for the viewer. The program's exit status, or 3 when the trace
// the command line asks for could not be written.
int replay_in(pc::Host& window, std::vector<pc::ScriptAction> actions, const pc::ScriptSettings& recorded,
              const CommandLine& cl);
