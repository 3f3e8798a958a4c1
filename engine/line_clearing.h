// Full rows flash and vanish, and earn their points.
#pragma once
#include <cstdint>

// After every landing: flashes the full rows on page 0, removes them on page 1 by moving what
// lies above each one row down, waits 300 ms and brings the well to the screen. Earns 10 points a
// row and (level + 1) x m^3 for the landing, m the rows cleared (5 when above 4).
void clear_full_rows();
// Paints a row with pattern 1 on display.draw_page.
void flash_row(int16_t row);
