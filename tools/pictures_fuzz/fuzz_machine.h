// One headless emulated PC in graphics mode for the fuzz targets, and a check that nothing
// outside one page of display memory changed.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ega_adapter.h"
#include "platform/graphics_library.h"
#include "platform/host_headless.h"
#include "platform/machine.h"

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

// Aborts if a byte outside [base, base + 28,000) of any plane differs.
inline void check_only_page_changed(pc::EgaAdapter& a, const std::vector<uint8_t>& before, uint32_t base) {
  for (int p = 0; p < 4; ++p) {
    const uint8_t* now = a.plane(p);
    const uint8_t* old = before.data() + p * pc::PLANE_SIZE;
    for (uint32_t i = 0; i < pc::PLANE_SIZE; ++i) {
      if (i >= base && i < base + pc::GRAPHICS_PAGE_BYTES) continue;
      if (now[i] != old[i]) std::abort();
    }
  }
}
