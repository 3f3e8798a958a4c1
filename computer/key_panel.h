// The drawer under the well in a demonstration: its lid slides away to show a keyboard and a
// mouse, and the key the computer presses lights up for every move.
#pragma once
#include <cstdint>

// The panel area: byte column 14 (x 112), line 298, 52 bytes by 53 lines, reaching one line
// below the screen. Every copy into or out of it is cut at line 349.
inline constexpr int16_t PANEL_BYTE_X = 14;
inline constexpr int16_t PANEL_Y = 298;
inline constexpr int16_t PANEL_BYTES = 52;
inline constexpr int16_t PANEL_LINES = 53;

// The lid slides down and out while the keyboard (already on page 1) is uncovered from the top,
// to a rising tone; then the landing thump.
void open_key_panel();
// The lid (shown on page 1 first) rises from the bottom edge to a falling tone, then lands.
void close_key_panel();
// The key images for move code `frame` (0: every key up; 1-5: the key of that move pressed),
// the panel origin at (x, y), on the graphics library's active page. The mouse's images only
// when a mouse is present; without one the panel's "Not found" mouse stays.
void draw_key_illustration(int16_t frame, int16_t x, int16_t y);
// Copies the panel area from page 1 to page 0.
void show_key_panel();
