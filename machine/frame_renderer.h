// Turns the adapter's state into the picture the monitor shows: the graphics page at the CRT
// start address, or the 80x25 text buffer, through the palette registers.
#pragma once
#include <cstdint>
#include <span>

#include "machine/ega_adapter.h"
#include "machine/host.h"

namespace pc {

// A 6-bit EGA colour as 0xAARRGGBB: each channel 00, 55, AA or FF from its two bits.
uint32_t ega_colour_rgb(uint8_t value);

// 640 x 350 pixels into `out`, by the fastest way the processor offers.
void render_frame(const EgaAdapter& adapter, const uint8_t* text_font, uint32_t* out);
// Only the pixels of `rects` (widened to whole bytes of the planes, in text mode to whole
// cells): the rest of `out` is left as it was.
void render_rects(const EgaAdapter& adapter, const uint8_t* text_font, std::span<const PictureRect> rects,
                  uint32_t* out);

// The ways of turning the graphics planes into pixels: all give the same picture.
enum class RenderKernel {
  portable,  // no vector instructions (what other processors use)
  ssse3,     // 16 pixels at a time
  avx2,      // 32 pixels at a time
};
bool render_kernel_available(RenderKernel kernel);
// render_frame by the given way; one the processor lacks is not used (the portable one is).
void render_frame_with(RenderKernel kernel, const EgaAdapter& adapter, const uint8_t* text_font, uint32_t* out);
void render_rects_with(RenderKernel kernel, const EgaAdapter& adapter, const uint8_t* text_font,
                       std::span<const PictureRect> rects, uint32_t* out);

}  // namespace pc
