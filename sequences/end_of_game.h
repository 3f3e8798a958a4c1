// The game-over sequence and the new-game transition.
#pragma once

void play_game_over_sequence();
void play_new_game_transition();
