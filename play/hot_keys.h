// The keys a player may type between pieces, and the actions they share with the keys served
// while a piece falls.
#pragma once
#include <cstdint>

#include "play/falling_piece.h"

// Serves the keys waiting in the buffer: name, boss screen, sound, bonus pieces, next level, the
// end of the game or of the program. Nothing in a demonstration.
void handle_hot_keys();

// What a key does between pieces. Whole key codes here: the '+' of the main keyboard, for one,
// does nothing (while a piece falls it is the next level).
PieceCommand hot_key_command(uint16_t key);

// The actions of the hot keys, the same between pieces and while a piece falls: the boss screen
// (page 0 copied to page 1 after it), the name, the sound, a call for a bonus piece, the next
// level, the end of the program, the end of the game (program.abort_requested). The commands
// that move the piece do nothing here.
void serve_hot_key(PieceCommand command);
