// draw_packed_image trusts its data to hold four complete streams. Inputs that do are drawn:
// whatever their tokens say (runs past a plane's end, equal escapes, zero counts), only the
// page may change.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/pictures.h"
#include "fuzz_machine.h"

namespace {

// Whether the bytes hold four complete plane streams.
bool complete_streams(const uint8_t* p, size_t size) {
  size_t pos = 0;
  for (int plane = 0; plane < 4; ++plane) {
    if (pos + 5 > size) return false;
    const uint8_t* e = p + pos;
    pos += 5;
    uint32_t done = 0;
    while (done < 28000) {
      if (pos >= size) return false;
      const uint8_t b = p[pos++];
      uint32_t n = 1;
      if (b == e[0]) {
        if (pos + 2 > size) return false;
        n = p[pos];
        pos += 2;
      } else if (b == e[1] || b == e[2] || b == e[3] || b == e[4]) {
        if (pos + 1 > size) return false;
        n = p[pos++];
      }
      done += n;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pc::Machine& m = fuzz_machine();
  if (size < 1 || !complete_streams(data + 1, size - 1)) return 0;
  const uint8_t page = data[0] & 1;
  const std::vector<uint8_t> image(data + 1, data + size);
  const auto before = snapshot(m.adapter());
  draw_packed_image(image.data(), page);
  check_only_page_changed(m.adapter(), before, page ? 0x8000 : 0);
  return 0;
}
