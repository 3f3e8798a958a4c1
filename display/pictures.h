// Full-screen packed images and the PCX display routine.
#pragma once
#include <array>
#include <cstdint>

inline constexpr int16_t PCX_OK = 0;
inline constexpr int16_t PCX_ERR_DATA_END = -3;
inline constexpr int16_t PCX_ERR_NOT_PCX = -5;
inline constexpr int16_t PCX_ERR_NO_MODE = -6;
inline constexpr int16_t PCX_ERR_VIDEO_MODE = -7;
inline constexpr int16_t PCX_ERR_MODE_TABLE = -999;

inline constexpr int16_t PCX_MODE_COUNT = 22;
inline constexpr int16_t PCX_MODE_EGA_640X350X16 = 5;
inline constexpr uint16_t PCX_HEADER_SIZE = 128;

void draw_packed_image(const uint8_t* image, uint8_t page);
int16_t pcx_select_mode(int16_t mode);
// Shows the PCX file image in buffer[0 .. size) with its top-left corner at (x, y) of the page.
// Never reads past `size` bytes nor writes outside the page, whatever the data say.
int16_t pcx_show(const uint8_t* buffer, uint16_t size, int16_t x, int16_t y, uint8_t page);

struct PcxModeRecord;
using PcxDecoder = int16_t (*)(const PcxModeRecord& mode, const uint8_t* buffer, uint16_t size, int16_t x, int16_t y,
                               uint8_t page);

// One display mode the PCX routine knows.
struct PcxModeRecord {
  uint8_t mode_number;      // equal to the record's index
  char name[21];            // 20 characters padded with blanks, then NUL
  uint8_t video_bios_mode;  // 0 for the Hercules mode
  uint8_t bits_per_pixel;   // per plane
  uint16_t width;           // pixels
  uint16_t height;          // lines
  uint8_t planes;
  uint8_t pages;
  uint16_t segment;        // of display memory
  uint16_t page_distance;  // bytes between pages
  uint16_t family;
  PcxDecoder decoder;  // filled in by the first pcx_show
  uint8_t reserved[16];
};
extern std::array<PcxModeRecord, PCX_MODE_COUNT> pcx_mode_table;

inline constexpr uint16_t PCX_FAMILY_PLANAR = 3;

struct PcxState {
  int16_t current_mode = -1;     // none until pcx_select_mode
  int16_t video_mode_check = 1;  // verify the adapter's video mode before drawing
  bool decoders_filled = false;
};
extern PcxState pcx;
// The mode table and the routine's state as the program starts.
void reset_pcx_state();
