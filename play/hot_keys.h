// The keys a player may type between pieces.
#pragma once

// Serves the keys waiting in the buffer: name, boss screen, sound, bonus pieces, next level, the
// end of the game or of the program. Nothing in a demonstration.
void handle_hot_keys();
