// One step of the new-game transition's darkening of the well.
#pragma once
#include <cstdint>

// Darkens w bytes from byte column x over `lines` lines of 7-line band `band` on
// display.draw_page: dark pixels turn black on a checkerboard that alternates line by line,
// bright ones lose their intensity bit. A step of the end noise before each line; the speaker
// off after.
void darken_band(int16_t x, int16_t band, int16_t w, int16_t lines);
