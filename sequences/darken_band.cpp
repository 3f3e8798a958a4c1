/*
 * Darkens video memory in place, one byte of eight pixels at a time, putting back write mode 0,
 * the full bit mask and all four planes after each byte.
 */
#include "sequences/darken_band.h"

#include "display/pages.h"
#include "machine/ports.h"
#include "sound/effects.h"
#include "sound/speaker.h"

void darken_band(int16_t x, int16_t band, int16_t w, int16_t lines) {
  const uint16_t base = page_base(static_cast<uint8_t>(display.draw_page));
  uint8_t pattern = 0x55;
  for (int16_t i = 0; i < lines; ++i) {
    noise_step();
    pattern = static_cast<uint8_t>(~pattern);
    for (int16_t j = 0; j < w; ++j) {
      pc::InterruptsOff cli;
      const auto address = static_cast<uint16_t>(base + (7 * band + i) * BYTES_PER_LINE + x + j);
      pc::gc_out(pc::GC_READ_MAP_SELECT, 3);
      // This read also loads the latches, which keep the pixels outside the bit mask unchanged in
      // the next write.
      const uint8_t bright = pc::vram_read(address);
      // Dark pixels at the pattern's places turn black ...
      pc::gc_out(pc::GC_MODE, 2);
      // With bright 0xF0 and pattern 0xAA the mask is 0x0A.
      pc::gc_out(pc::GC_BIT_MASK, static_cast<uint8_t>(~bright & pattern));
      pc::vram_write(address, 0);
      // ... and every bright colour loses its intensity plane.
      pc::gc_out(pc::GC_MODE, 0);
      pc::gc_out(pc::GC_BIT_MASK, 0xFF);
      pc::seq_out(pc::SEQ_MAP_MASK, 0x08);
      pc::vram_write(address, 0);
      pc::seq_out(pc::SEQ_MAP_MASK, 0x0F);
    }
  }
  pc::gc_out(pc::GC_MODE, 0);
  speaker_off();
}
