// The summary a headless run leaves behind: the machine's and the game's state as JSON.
#pragma once
#include <string>

std::string state_json(const std::string& ended);

// Takes the summary as the program starts its orderly end (before the screen and the score
// are put away), so that it shows the game as it was.
void capture_final_state();
// After the shutdown's save: the captured summary's table becomes the one stored in the program
// file, with the result just stored (and any that could not be), rather than the one shown
// before it, which during the opening is not even loaded.
void capture_stored_table();
// The captured summary, or one taken now if the program never got that far.
std::string final_state_json();
