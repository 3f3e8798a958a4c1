// The summary a headless run leaves behind: the machine's and the game's state as JSON.
#pragma once
#include <string>

std::string state_json(const std::string& ended);

// Takes the summary as the program starts its orderly end (before the screen and the score
// are put away), so that it shows the game as it was.
void capture_final_state();
// After the shutdown's save: the captured summary's table ("high_scores") becomes the one the
// program file holds, with the result just stored, rather than the one shown before it, which
// during the opening is not even loaded; results that could not be stored (a read-only file, a
// full disk) are listed apart ("unsaved_results"). While the program runs the summary's table
// is the one shown, which has those results in it.
void capture_stored_table();
// The captured summary, or one taken now if the program never got that far.
std::string final_state_json();
