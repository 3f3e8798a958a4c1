// The prompt for the player's name: up to eight letters, the first capitalised.
#pragma once
#include <cstdint>

// Opens the name window, edits, and closes it again; page 0 must be the drawing page. The name
// changes only when at least one letter was typed and the entry confirmed (Enter or a click
// anywhere).
void enter_player_name();

// The character a typed code c becomes at position n (0-7) of the name, or 0 when it is not
// taken: codes 41h-7Ah only, the first folded up, the others down, by code.
char name_character(int8_t c, int n);
