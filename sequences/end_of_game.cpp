// Stands in for the end-of-game sequences until they are written.
#include "sequences/end_of_game.h"

void play_game_over_sequence() {}
void play_new_game_transition() {}
