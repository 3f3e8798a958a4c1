// Storing the player's result before the program ends, for hosts that can be gone before the
// orderly end comes: a session that ends, a page that is closed or hidden.
#pragma once

// The result an orderly end would store now (the running game's points, none for a
// demonstration), stored once: an end that still comes stores it no second time.
void store_result_as_an_end_would();

// The result of a game that is over but not yet stored (the game-over sequence and the
// play-again question come first), and nothing while a game goes on: the game can carry on.
void store_finished_result();
