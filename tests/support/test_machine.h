// A headless emulated PC for tests: virtual clock, no script, input injected by the test.
#pragma once
#include <memory>

#include "platform/graphics_library.h"
#include "platform/host_headless.h"
#include "platform/machine.h"
#include "platform/runtime.h"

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
    pc::install_machine(&machine);
    pc::reset_runtime();
  }
  ~TestMachine() { pc::install_machine(nullptr); }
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

}  // namespace test
