// A headless emulated PC for tests: virtual clock, no script, input injected by the test.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "hosts/host_headless.h"
#include "machine/graphics_library.h"
#include "machine/machine.h"
#include "machine/runtime.h"
#include "shell/program_reset.h"

namespace test {

inline pc::HeadlessOptions quiet_options() {
  pc::HeadlessOptions o;
  o.quit_at_end = false;
  return o;
}

class TestMachine {
 public:
  explicit TestMachine(pc::HeadlessOptions options = quiet_options(), std::vector<pc::ScriptAction> script = {})
      : host(std::move(script), options), machine(host) {
    host.attach(&machine);
    // Every test starts from the program's start-up state and leaves nothing behind.
    pc::install_machine(&machine);
    reset_program_state();
  }
  ~TestMachine() {
    pc::install_machine(nullptr);
    reset_program_state();
  }
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  // The 640x350 16-colour mode, as the game starts it.
  void graphics_mode() { gfx::initgraph(); }
  uint8_t pixel(int page, int x, int y) const {
    return machine.adapter().pixel(page ? pc::GRAPHICS_PAGE1_OFFSET : 0, x, y);
  }
  void set_pixel(int page, int x, int y, uint8_t c) {
    machine.adapter().set_pixel(page ? pc::GRAPHICS_PAGE1_OFFSET : 0, x, y, c);
  }

  pc::HeadlessHost host;
  mutable pc::Machine machine;
};

// What every drawing routine leaves behind: write mode 0, a full bit mask, all four planes
// enabled and set/reset off.
inline void expect_drawing_contract(pc::Machine& machine) {
  const auto& r = machine.adapter().registers();
  EXPECT_EQ(r.mode & 3, 0);
  EXPECT_EQ(r.bit_mask, 0xFF);
  EXPECT_EQ(r.map_mask, 0x0F);
  EXPECT_EQ(r.enable_set_reset, 0);
}

}  // namespace test
