/*
 * Checks how the card's memory becomes a 640 by 350 picture of 32-bit pixels. The small tests
 * compare with worked colours. The random ones use the card's own pixel lookup and palette as the
 * reference for each kernel the processor offers, then a whole frame as the reference for
 * rendering by rectangles. The output buffer shows the card as it was at the last render call, so
 * each change to the card is followed by a new render.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "display/font.h"
#include "machine/frame_renderer.h"

namespace {

// Bits 0 to 2 add AAh to blue, green and red, and bits 3 to 5 add 55h in the same order. 26h has
// bits 1, 2 and 5 set: green AAh, red AAh + 55h = FFh. The top byte is FFh throughout.
TEST(FrameRenderer, EgaColoursTakeEachChannelFromItsTwoBits) {
  EXPECT_EQ(pc::ega_colour_rgb(0x00), 0xFF000000u);
  EXPECT_EQ(pc::ega_colour_rgb(0x14), 0xFFAA5500u);  // brown
  EXPECT_EQ(pc::ega_colour_rgb(0x38), 0xFF555555u);  // dark grey
  EXPECT_EQ(pc::ega_colour_rgb(0x26), 0xFFFFAA00u);  // orange
  EXPECT_EQ(pc::ega_colour_rgb(0x3F), 0xFFFFFFFFu);
}

TEST(FrameRenderer, PixelsGoThroughThePaletteFromTheStartAddress) {
  pc::EgaAdapter a;
  a.set_mode(pc::VIDEO_MODE_EGA_HIGH);
  for (int x = 0; x < 16; ++x) a.set_pixel(0, x, 0, static_cast<uint8_t>(x));
  a.set_pixel(pc::GRAPHICS_PAGE1_OFFSET, 639, 349, 12);
  // Moves one entry off its mode-set value, so a renderer using a fixed palette would fail.
  a.palette()[5] = 0x26;
  auto out = std::make_unique<uint32_t[]>(640 * 350);
  pc::render_frame(a, font_8x14, out.get());
  for (int x = 0; x < 16; ++x)
    EXPECT_EQ(out[static_cast<size_t>(x)], pc::ega_colour_rgb(a.palette()[static_cast<size_t>(x)])) << x;
  a.set_start_address(pc::GRAPHICS_PAGE1_OFFSET);
  pc::render_frame(a, font_8x14, out.get());
  // The last pixel of the picture is 639,349 of the second page, set to colour 12 above, which the
  // mode's palette maps to 3Ch.
  EXPECT_EQ(out[640 * 350 - 1], pc::ega_colour_rgb(0x3C));
  a.set_start_address(1);  // the jolt: the picture shown from byte 1, 8 pixels to the left
  pc::render_frame(a, font_8x14, out.get());
  EXPECT_EQ(out[0], pc::ega_colour_rgb(a.palette()[8]));
}

TEST(FrameRenderer, TextCellsUseTheFontAndTheAttribute) {
  pc::EgaAdapter a;  // starts in the text mode
  a.text()[0] = 'A';
  // The low four bits pick the foreground, 14, and the bits above them the background, 1. The
  // palette turns these into 3Eh and 01h.
  a.text()[1] = 0x1E;  // yellow on blue
  auto out = std::make_unique<uint32_t[]>(640 * 350);
  pc::render_frame(a, font_8x14, out.get());
  // Row 3 of 'A' is 38h: pixels 2-4 set.
  const uint32_t yellow = pc::ega_colour_rgb(0x3E);
  const uint32_t blue = pc::ega_colour_rgb(0x01);
  const uint32_t expected[8] = {blue, blue, yellow, yellow, yellow, blue, blue, blue};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(out[static_cast<size_t>(3 * 640 + x)], expected[x]) << x;
}

// Every way of rendering the processor offers gives each pixel its palette colour, for random
// planes, palettes and start addresses (also ones where the page wraps at 64 KiB).
TEST(FrameRenderer, EveryKernelGivesThePixelsOnRandomScreens) {
  std::mt19937 rng(5);
  pc::EgaAdapter a;
  a.set_mode(pc::VIDEO_MODE_EGA_HIGH);
  auto out = std::make_unique<uint32_t[]>(640 * 350);
  for (int round = 0; round < 6; ++round) {
    for (int p = 0; p < 4; ++p)
      for (uint32_t i = 0; i < pc::PLANE_SIZE; ++i) a.plane(p)[i] = static_cast<uint8_t>(rng());
    for (uint8_t& c : a.palette()) c = static_cast<uint8_t>(rng() % 64);
    // A screen takes 80 * 350 = 28000 bytes, so 37536 is the last start that fits below 65536 and
    // 37537 wraps its final byte. FFF1h wraps after 15 bytes, inside the first row.
    const uint16_t starts[6] = {0, pc::GRAPHICS_PAGE1_OFFSET + 1, 0xFFF1, 37536, 37537, static_cast<uint16_t>(rng())};
    const uint16_t start = starts[round];
    a.set_start_address(start);
    for (const pc::RenderKernel kernel :
         {pc::RenderKernel::portable, pc::RenderKernel::ssse3, pc::RenderKernel::avx2}) {
      if (!pc::render_kernel_available(kernel)) continue;
      // Rendered colours have FFh in the top byte, so a pixel the kernel skipped stays 0 and
      // cannot pass.
      std::fill_n(out.get(), 640 * 350, 0u);
      pc::render_frame_with(kernel, a, font_8x14, out.get());
      for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
          const size_t i = static_cast<size_t>(y * 640 + x);
          ASSERT_EQ(out[i], pc::ega_colour_rgb(a.palette()[a.pixel(start, x, y)]))
              << x << "," << y << " start " << start << " kernel " << static_cast<int>(kernel);
        }
      }
    }
  }
}

// Rendering only some rectangles writes exactly their pixels, widened to whole bytes of the
// planes (whole cells of the text screen), as the whole frame has them; every other pixel keeps
// what it had.
TEST(FrameRenderer, RectanglesRenderTheirPixelsAndLeaveTheRest) {
  std::mt19937 rng(9);
  pc::EgaAdapter a;
  auto whole = std::make_unique<uint32_t[]>(640 * 350);
  auto part = std::make_unique<uint32_t[]>(640 * 350);
  struct Screen {
    uint8_t mode;
    uint16_t start;
  };
  // The second graphics screen wraps at 64 KiB.
  for (const Screen screen :
       {Screen{pc::VIDEO_MODE_EGA_HIGH, 0}, Screen{pc::VIDEO_MODE_EGA_HIGH, 0xFFF1}, Screen{pc::VIDEO_MODE_TEXT, 0}}) {
    // The mode goes first, because setting it resets memory, palette and start address.
    a.set_mode(screen.mode);
    for (int p = 0; p < 4; ++p)
      for (uint32_t i = 0; i < pc::PLANE_SIZE; ++i) a.plane(p)[i] = static_cast<uint8_t>(rng());
    for (int i = 0; i < 4000; ++i) a.text()[i] = static_cast<uint8_t>(rng());
    for (uint8_t& c : a.palette()) c = static_cast<uint8_t>(rng() % 64);
    a.set_start_address(screen.start);
    pc::render_frame(a, font_8x14, whole.get());
    // Text is rendered by whole character rows of 14 lines, graphics by single lines.
    const int cell_lines = screen.mode == pc::VIDEO_MODE_TEXT ? 14 : 1;
    for (const pc::RenderKernel kernel :
         {pc::RenderKernel::portable, pc::RenderKernel::ssse3, pc::RenderKernel::avx2}) {
      if (!pc::render_kernel_available(kernel)) continue;
      std::vector<pc::PictureRect> rects;
      for (int i = 0; i < 12; ++i) {
        const int x = static_cast<int>(rng() % 640);
        const int y = static_cast<int>(rng() % 350);
        // Width and height are at least 1 and stop at the screen's edge: x = 639 leaves only width
        // 1.
        rects.push_back({x, y, 1 + static_cast<int>(rng() % static_cast<unsigned>(640 - x)),
                         1 + static_cast<int>(rng() % static_cast<unsigned>(std::min(350 - y, 40)))});
      }
      rects.push_back({0, 349, 640, 1});
      // The top byte 12h differs from the FFh of rendered pixels, so a stray write is noticed.
      std::fill_n(part.get(), 640 * 350, 0x12345678u);
      pc::render_rects_with(kernel, a, font_8x14, rects, part.get());
      for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
          bool inside = false;
          for (const pc::PictureRect& r : rects) {
            inside = inside || (x >= r.x / 8 * 8 && x < (r.x + r.w + 7) / 8 * 8 && y >= r.y / cell_lines * cell_lines &&
                                y < (r.y + r.h + cell_lines - 1) / cell_lines * cell_lines);
          }
          const size_t i = static_cast<size_t>(y * 640 + x);
          ASSERT_EQ(part[i], inside ? whole[i] : 0x12345678u)
              << x << "," << y << " mode " << int{screen.mode} << " start " << screen.start << " kernel "
              << static_cast<int>(kernel);
        }
      }
    }
  }
}

}  // namespace
