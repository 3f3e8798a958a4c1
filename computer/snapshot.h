// The computer player's copy of the well and its placement search.
#pragma once
#include <cstdint>

void take_well_snapshot();
// Stack height in rows (0 for an empty well).
int16_t find_top_cell();
