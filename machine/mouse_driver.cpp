/*
 * Answers the mouse calls from the installed machine's device, polling first so that waiting host
 * events count before anything is read or cleared.
 */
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
  m.mouse().reset();
  return 0xFFFF;
}

MouseButtonInfo mouse_driver_press_info(uint16_t button) {
  Machine& m = machine();
  m.poll();
  if (!installed(m)) return {};
  // Braced initialisers run left to right: the status is read, marking the press as seen, before
  // the count is taken and zeroed.
  return MouseButtonInfo{m.mouse().read_buttons(button), m.mouse().take_press_count(button)};
}

MouseButtonInfo mouse_driver_release_info(uint16_t button) {
  Machine& m = machine();
  m.poll();
  if (!installed(m)) return {};
  return MouseButtonInfo{m.mouse().read_buttons(button), m.mouse().take_release_count(button)};
}

void mouse_driver_motion(int16_t& dx, int16_t& dy) {
  Machine& m = machine();
  m.poll();
  dx = dy = 0;
  if (installed(m)) m.mouse().take_motion(dx, dy);
}

}  // namespace pc
