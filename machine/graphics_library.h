// Our own small graphics library for the EGA 640x350 two-page mode: the calls the game makes,
// with the behaviour it relies on. It draws into the same display memory as the game's own
// routines and leaves the adapter's registers as it found them.
#pragma once
#include <cstdint>

namespace gfx {

enum FillStyle : int { EMPTY_FILL = 0, SOLID_FILL = 1, USER_FILL = 12 };
enum PutOp : int { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };

// Starts the 640x350x16 two-page mode: active and visual page 0, colour 15, solid fill 15,
// power-on palette.
void initgraph();
// The library's drawing state (page, colours, fill) as the program starts.
void reset_library();
// Back to the text mode the program started in (mode 3).
void closegraph();

void setactivepage(int page);
void setvisualpage(int page);
int getactivepage();

void setcolor(int colour);
void setfillstyle(int pattern, int colour);
void setfillpattern(const uint8_t* pattern8, int colour);

// Filled rectangle, corners inclusive, in the current fill style, on the active page.
void bar(int left, int top, int right, int bottom);
// bar() plus an outline in the current colour; depth 0 and no top draw just the rectangle.
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void line(int x1, int y1, int x2, int y2);
unsigned getpixel(int x, int y);
// One palette register (through the video BIOS).
void setpalette(int index, int colour);

// Bytes needed by getimage for the rectangle, header included.
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* buffer);
// Puts an image taken by getimage (or built in the same format) with its top-left corner at
// (left, top); pixels beyond the right or bottom edge of the screen are left out.
void putimage(int left, int top, const void* image, int op);

// The image format of getimage/putimage: a header of width - 1 and height - 1 (16-bit little
// endian), then for every line the four planes 0..3 of (width + 7) / 8 bytes each, bit 7 first.
inline constexpr unsigned IMAGE_HEADER_BYTES = 4;

}  // namespace gfx
