// The summary a headless run leaves behind: the machine's and the game's state as JSON.
#pragma once
#include <string>

std::string state_json(const std::string& ended);
