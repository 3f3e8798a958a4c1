#include "hosts/mouse_capture.h"

namespace pc {

namespace {
uint8_t bit(uint8_t button) { return static_cast<uint8_t>(1u << (button & 1)); }
}  // namespace

uint8_t MouseCapture::release() {
  captured_ = false;
  const uint8_t held = held_by_game_;
  held_by_game_ = 0;
  return held;
}

uint8_t MouseCapture::toggle() {
  if (captured_) return release();
  captured_ = installed_;
  return 0;
}

bool MouseCapture::button_down(uint8_t button) {
  if (!installed_) return true;  // the machine has no driver to pass it to anyway
  if (!captured_) {
    captured_ = true;
    swallowed_ = static_cast<uint8_t>(swallowed_ | bit(button));
    return false;
  }
  held_by_game_ = static_cast<uint8_t>(held_by_game_ | bit(button));
  return true;
}

bool MouseCapture::button_up(uint8_t button) {
  if (!installed_) return true;
  if (swallowed_ & bit(button)) {
    swallowed_ = static_cast<uint8_t>(swallowed_ & ~bit(button));
    return false;
  }
  if (!(held_by_game_ & bit(button))) return false;  // went down before the mouse was the game's
  held_by_game_ = static_cast<uint8_t>(held_by_game_ & ~bit(button));
  return true;
}

}  // namespace pc
