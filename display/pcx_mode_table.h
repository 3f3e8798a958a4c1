// The display modes the PCX routine knows. The program selects only mode 5 (EGA 640x350x16);
// the planar family serves every 1-bit-per-plane EGA/VGA/SVGA mode, the other families are
// listed for completeness and have no decoder of their own here.
#pragma once
#include <array>
#include <cstdint>

inline constexpr int16_t PCX_MODE_COUNT = 22;
inline constexpr int16_t PCX_MODE_EGA_640X350X16 = 5;
inline constexpr uint16_t PCX_FAMILY_PLANAR = 3;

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

// Families: 1 CGA, 2 Hercules, 3 planar (PCX_FAMILY_PLANAR), 4 VGA 256 colours,
// 5 Tseng 256, 6 Paradise 256, 7 Video7 256.
inline constexpr std::array<PcxModeRecord, PCX_MODE_COUNT> PCX_MODES_AT_START = {{
    {0, "CGA 320x200x4       ", 0x04, 2, 320, 200, 1, 1, 0xB800, 0x0000, 1, nullptr, {}},
    {1, "CGA 640x200x2       ", 0x06, 1, 640, 200, 1, 1, 0xB800, 0x0000, 1, nullptr, {}},
    {2, "EGA 320x200x16      ", 0x0D, 1, 320, 200, 4, 2, 0xA000, 0x2000, 3, nullptr, {}},
    {3, "EGA 640x200x16      ", 0x0E, 1, 640, 200, 4, 2, 0xA000, 0x4000, 3, nullptr, {}},
    {4, "EGA 640x350x2       ", 0x0F, 1, 640, 350, 1, 2, 0xA000, 0x8000, 3, nullptr, {}},
    {5, "EGA 640x350x16      ", 0x10, 1, 640, 350, 4, 2, 0xA000, 0x8000, 3, nullptr, {}},
    {6, "VGA 640x480x2       ", 0x11, 1, 640, 480, 1, 1, 0xA000, 0x0000, 3, nullptr, {}},
    {7, "VGA 640x480x16      ", 0x12, 1, 640, 480, 4, 1, 0xA000, 0x0000, 3, nullptr, {}},
    {8, "VGA 320x200x256     ", 0x13, 8, 320, 200, 1, 1, 0xA000, 0x0000, 4, nullptr, {}},
    {9, "Hercules 720x348x2  ", 0x00, 1, 720, 348, 1, 2, 0xB000, 0x8000, 2, nullptr, {}},
    {10, "Tseng 800x600x16    ", 0x29, 1, 800, 600, 4, 1, 0xA000, 0x0000, 3, nullptr, {}},
    {11, "Tseng 640x350x256   ", 0x2D, 8, 640, 350, 1, 1, 0xA000, 0x0000, 5, nullptr, {}},
    {12, "Tseng 640x480x256   ", 0x2E, 8, 640, 480, 1, 1, 0xA000, 0x0000, 5, nullptr, {}},
    {13, "Tseng 800x600x256   ", 0x30, 8, 800, 600, 1, 1, 0xA000, 0x0000, 5, nullptr, {}},
    {14, "Paradise 800x600x16 ", 0x58, 1, 800, 600, 4, 1, 0xA000, 0x0000, 3, nullptr, {}},
    {15, "Paradise 800x600x2  ", 0x59, 1, 800, 600, 1, 1, 0xA000, 0x0000, 3, nullptr, {}},
    {16, "Paradise 640x400x256", 0x5E, 8, 640, 400, 1, 1, 0xA000, 0x0000, 6, nullptr, {}},
    {17, "Paradise 640x480x256", 0x5F, 8, 640, 480, 1, 1, 0xA000, 0x0000, 6, nullptr, {}},
    {18, "Video7 800x600x16   ", 0x62, 1, 800, 600, 4, 1, 0xA000, 0x0000, 3, nullptr, {}},
    {19, "Video7 640x400x256  ", 0x66, 8, 640, 400, 1, 1, 0xA000, 0x0000, 7, nullptr, {}},
    {20, "Video7 640x480x256  ", 0x67, 8, 640, 480, 1, 1, 0xA000, 0x0000, 7, nullptr, {}},
    {21, "Video7 800x600x256  ", 0x69, 8, 800, 600, 1, 1, 0xA000, 0x0000, 7, nullptr, {}},
}};
