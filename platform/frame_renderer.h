// Turns the adapter's state into the picture the monitor shows: the graphics page at the CRT
// start address, or the 80x25 text buffer, through the palette registers.
#pragma once
#include <cstdint>

#include "platform/ega_adapter.h"

namespace pc {

// A 6-bit EGA colour as 0xAARRGGBB: each channel 00, 55, AA or FF from its two bits.
uint32_t ega_colour_rgb(uint8_t value);

// 640 x 350 pixels into `out`.
void render_frame(const EgaAdapter& adapter, const uint8_t* text_font, uint32_t* out);
// The same picture without the processor's vector instructions (what other processors use).
void render_frame_portable(const EgaAdapter& adapter, const uint8_t* text_font, uint32_t* out);

// The font the text mode draws with: 256 glyphs of 14 rows. Until the program supplies its own,
// a plain built-in placeholder is used.
void set_text_mode_font(const uint8_t* font);
const uint8_t* text_mode_font();

}  // namespace pc
