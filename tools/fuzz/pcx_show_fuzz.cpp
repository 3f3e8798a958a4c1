// Feeds arbitrary bytes to pcx_show: the first four choose the position and page, the rest is
// the file image. It must never read past the data (ASan) nor write outside the page.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/pictures.h"
#include "fuzz_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pc::Machine& m = fuzz_machine();
  if (size < 4) return 0;
  pcx_select_mode(PCX_MODE_EGA_640X350X16);
  const auto x = static_cast<int16_t>(data[0] << 8 | data[1]);
  const auto y = static_cast<int16_t>((data[2] & 0x7F) << 8 | data[3]);
  const uint8_t page = data[2] >> 7;
  // A copy of exactly the given length, so that any over-read is caught.
  const std::vector<uint8_t> file(data + 4, data + size);
  const auto before = snapshot(m.adapter());
  const auto length = static_cast<uint16_t>(file.size() > 65535 ? 65535 : file.size());
  pcx_show(file.empty() ? nullptr : file.data(), length, x, y, page);
  check_only_page_changed(m.adapter(), before, page ? 0x8000 : 0);
  return 0;
}
