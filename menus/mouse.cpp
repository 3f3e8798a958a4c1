#include "menus/mouse.h"

#include <algorithm>

#include "platform/mouse_driver.h"
#include "platform/ports.h"

MouseState mouse;

namespace {
int16_t clamp_motion(int16_t v) { return std::clamp<int16_t>(v, -20, 20); }
}  // namespace

uint16_t mouse_reset() {
  pc::InterruptsOff cli;
  return pc::mouse_driver_reset();
}

uint16_t left_button_down() {
  uint16_t status = 0;
  {
    pc::InterruptsOff cli;
    status = pc::mouse_driver_release_info(2).status;
  }
  const uint16_t held = status & 1;
  if (held) read_mouse_motion();
  return held;
}

uint16_t right_button_down() {
  uint16_t status = 0;
  {
    pc::InterruptsOff cli;
    status = pc::mouse_driver_release_info(1).status;
  }
  const uint16_t held = status & 2;
  if (held) mouse_reset();
  return held;
}

void read_mouse_motion() {
  int16_t dx = 0;
  int16_t dy = 0;
  {
    pc::InterruptsOff cli;
    pc::mouse_driver_motion(dx, dy);
  }
  mouse.mouse_dx = clamp_motion(dx);
  mouse.mouse_dy = clamp_motion(dy);
}

// Stands in for the pointer sprites of the menus, which come with the menu pointer.
void init_pointer_frames() {}
