// One piece's fall under the player's control.
#pragma once
#include <cstdint>

void fall_piece(int16_t kind, int16_t rotation);
