/*
 * Asks the mouse driver for resets, buttons and motion, holding an InterruptsOff guard during each
 * call. Motion goes into the shared mouse_motion, which a held left button also overwrites.
 */
#include "common/mouse_calls.h"

#include <algorithm>

#include "machine/mouse_driver.h"
#include "machine/ports.h"

MouseMotion mouse_motion;

namespace {

int16_t clamp_motion(int16_t v) { return std::clamp<int16_t>(v, -MOTION_LIMIT, MOTION_LIMIT); }

// Function 6's button status, asked for `button` (its release count is not used here).
uint16_t button_status(uint16_t button) {
  pc::InterruptsOff cli;
  return pc::mouse_driver_release_info(button).status;
}

}  // namespace

uint16_t mouse_reset() {
  pc::InterruptsOff cli;
  return pc::mouse_driver_reset();
}

uint16_t left_button_down() {
  const uint16_t held = button_status(2) & 1;
  if (held) read_mouse_motion();
  return held;
}

uint16_t right_button_down() {
  const uint16_t held = button_status(1) & 2;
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
  // A motion of 35 is stored as 20; the other 15 are not carried into the next read.
  mouse_motion.dx = clamp_motion(dx);
  mouse_motion.dy = clamp_motion(dy);
}
