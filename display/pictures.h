// Full-screen packed images and the PCX display routine.
#pragma once
#include <array>
#include <cstdint>

#include "display/pcx_mode_table.h"

inline constexpr int16_t PCX_OK = 0;
inline constexpr int16_t PCX_ERR_DATA_END = -3;
inline constexpr int16_t PCX_ERR_NOT_PCX = -5;
inline constexpr int16_t PCX_ERR_NO_MODE = -6;
inline constexpr int16_t PCX_ERR_VIDEO_MODE = -7;
inline constexpr int16_t PCX_ERR_MODE_TABLE = -999;

inline constexpr uint16_t PCX_HEADER_SIZE = 128;

void draw_packed_image(const uint8_t* image, uint8_t page);
int16_t pcx_select_mode(int16_t mode);
// Shows the PCX file image in buffer[0 .. size) with its top-left corner at (x, y) of the page.
// Never reads past `size` bytes nor writes outside the page, whatever the data say.
int16_t pcx_show(const uint8_t* buffer, uint16_t size, int16_t x, int16_t y, uint8_t page);

struct PcxState {
  // Writable, as the routine's own table was: the first pcx_show fills in the decoders.
  std::array<PcxModeRecord, PCX_MODE_COUNT> mode_table = PCX_MODES_AT_START;
  int16_t current_mode = -1;     // none until pcx_select_mode
  int16_t video_mode_check = 1;  // verify the adapter's video mode before drawing
  bool decoders_filled = false;
};
extern PcxState pcx;
