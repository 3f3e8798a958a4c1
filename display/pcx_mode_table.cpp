// The display modes the PCX routine knows. The program selects only mode 5 (EGA 640x350x16);
// the planar family serves every 1-bit-per-plane EGA/VGA/SVGA mode, the other families are
// listed for completeness and have no decoder of their own here.
#include "display/pictures.h"

// Families: 1 CGA, 2 Hercules, 3 planar (PCX_FAMILY_PLANAR), 4 VGA 256 colours,
// 5 Tseng 256, 6 Paradise 256, 7 Video7 256.
namespace {
constexpr std::array<PcxModeRecord, PCX_MODE_COUNT> modes_at_start = {{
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
}  // namespace

std::array<PcxModeRecord, PCX_MODE_COUNT> pcx_mode_table = modes_at_start;

void reset_pcx_state() {
  pcx_mode_table = modes_at_start;
  pcx = PcxState{};
}
