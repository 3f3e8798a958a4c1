// One headless emulated PC in graphics mode for the fuzz targets, and a check that nothing
// outside one page of display memory changed.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "hosts/host_headless.h"
#include "machine/ega_adapter.h"
#include "machine/graphics_library.h"
#include "machine/machine.h"

inline pc::Machine& fuzz_machine() {
  static pc::HeadlessHost host({}, [] {
    pc::HeadlessOptions o;
    o.quit_at_end = false;
    return o;
  }());
  static pc::Machine machine(host);
  static bool ready = [] {
    host.attach(&machine);
    pc::install_machine(&machine);
    gfx::initgraph();
    return true;
  }();
  (void)ready;
  return machine;
}

inline std::vector<uint8_t> snapshot(pc::EgaAdapter& a) {
  std::vector<uint8_t> out(4 * pc::PLANE_SIZE);
  for (int p = 0; p < 4; ++p) std::memcpy(out.data() + p * pc::PLANE_SIZE, a.plane(p), pc::PLANE_SIZE);
  return out;
}

// Aborts if a byte outside [base, base + 28,000) of any plane differs. Compared range by range:
// a loop over the bytes would spend most of each run in the fuzzer's comparison tracing.
inline void check_only_page_changed(pc::EgaAdapter& a, const std::vector<uint8_t>& before, uint32_t base) {
  const uint32_t end = base + pc::GRAPHICS_PAGE_BYTES;
  for (int p = 0; p < 4; ++p) {
    const uint8_t* now = a.plane(p);
    const uint8_t* old = before.data() + p * pc::PLANE_SIZE;
    if (std::memcmp(now, old, base) != 0 || std::memcmp(now + end, old + end, pc::PLANE_SIZE - end) != 0) std::abort();
  }
}
