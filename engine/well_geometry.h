// Where the well lies on the 640x350 screen. Fallen blocks exist only as pixels of the two
// pages: cell (c, r) is the 16x12 block at pixels 16c..16c+15, 12r+1..12r+12 between black grid
// lines, and it is empty when its sample pixel (16c+4, 12r+5) has the empty colour.
#pragma once
#include <cstdint>

// The well's cells, in text-cell-sized columns and rows of the screen.
inline constexpr int16_t WELL_LEFT_COLUMN = 15;
inline constexpr int16_t WELL_RIGHT_COLUMN = 24;
inline constexpr int16_t WELL_TOP_ROW = 4;
inline constexpr int16_t WELL_BOTTOM_ROW = 23;
inline constexpr int16_t WELL_COLUMNS = WELL_RIGHT_COLUMN - WELL_LEFT_COLUMN + 1;
inline constexpr int16_t CELL_WIDTH = 16;
inline constexpr int16_t CELL_HEIGHT = 12;

// The colour of an empty cell (and of the well's floor between the grid lines); its palette
// register is the one the level's flash lights.
inline constexpr uint8_t EMPTY_COLOUR = 8;

// The well as a rectangle of the page copies: byte column 30, 20 bytes wide, lines 48 to 287
// (x 240-399).
inline constexpr int16_t WELL_BYTE_COLUMN = 2 * WELL_LEFT_COLUMN;
inline constexpr int16_t WELL_BYTES = 2 * WELL_COLUMNS;
inline constexpr int16_t WELL_TOP_LINE = CELL_HEIGHT * WELL_TOP_ROW;
inline constexpr int16_t WELL_LINES = CELL_HEIGHT * (WELL_BOTTOM_ROW - WELL_TOP_ROW + 1);

// Pixel position of the block of cell (column, row), as draw_block takes it.
inline constexpr int16_t cell_x(int16_t column) { return static_cast<int16_t>(CELL_WIDTH * column + 1); }
inline constexpr int16_t cell_y(int16_t row) { return static_cast<int16_t>(CELL_HEIGHT * row + 1); }

// The pixel that tells whether cell (column, row) is empty.
inline constexpr int sample_x(int column) { return CELL_WIDTH * column + 4; }
inline constexpr int sample_y(int row) { return CELL_HEIGHT * row + 5; }
