#include "machine/mouse_driver.h"

#include "machine/machine.h"

namespace pc {

namespace {
bool installed(Machine& m) { return m.options().mouse_installed && m.host().mouse_installed(); }
}  // namespace

uint16_t mouse_driver_reset() {
  Machine& m = machine();
  m.poll();
  if (!installed(m)) return 0;
  m.reset_mouse();
  return 0xFFFF;
}

MouseButtonInfo mouse_driver_press_info(uint16_t button) {
  Machine& m = machine();
  m.poll();
  if (!installed(m)) return {};
  return MouseButtonInfo{m.read_mouse_buttons(button), m.take_press_count(button)};
}

MouseButtonInfo mouse_driver_release_info(uint16_t button) {
  Machine& m = machine();
  m.poll();
  if (!installed(m)) return {};
  return MouseButtonInfo{m.read_mouse_buttons(button), m.take_release_count(button)};
}

void mouse_driver_motion(int16_t& dx, int16_t& dy) {
  Machine& m = machine();
  m.poll();
  dx = dy = 0;
  if (installed(m)) m.take_mouse_motion(dx, dy);
}

}  // namespace pc
