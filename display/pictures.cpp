// Packed full-screen images: four plane streams, each opening with its five escape bytes.
#include "display/pictures.h"

#include "display/pages.h"
#include "machine/ports.h"

void draw_packed_image(const uint8_t* image, uint8_t page) {
  const uint16_t base = page_base(page);
  const uint8_t* p = image;
  pc::gc_out(pc::GC_MODE, 0);
  for (int plane = 0; plane < 4; ++plane) {
    pc::seq_out(pc::SEQ_MAP_MASK, static_cast<uint8_t>(1 << plane));
    const uint8_t e0 = p[0], e1 = p[1], e2 = p[2], e3 = p[3], e4 = p[4];
    p += 5;
    uint16_t done = 0;
    while (done < PAGE_PLANE_BYTES) {
      const uint8_t b = *p++;
      uint16_t count = 1;
      uint8_t value = b;
      // Compared in this order, so of two equal escapes the earlier one wins.
      if (b == e0) {
        count = p[0];
        value = p[1];
        p += 2;
      } else if (b == e1 || b == e2 || b == e3 || b == e4) {
        count = *p++;
        value = b == e1 ? 0x00 : b == e2 ? 0xFF : b == e3 ? 0x55 : 0xAA;
      }
      // A run never spills into the next plane, whatever the data say.
      if (count > PAGE_PLANE_BYTES - done) count = static_cast<uint16_t>(PAGE_PLANE_BYTES - done);
      for (; count > 0; --count) pc::vram_write(static_cast<uint16_t>(base + done++), value);
    }
  }
  pc::seq_out(pc::SEQ_MAP_MASK, 0x0F);
}
