#include "machine/mouse_device.h"

#include <algorithm>
#include <cstdint>

namespace pc {

namespace {

// The driver's motion counters are 16-bit words. A mouse moved hard for long enough between two
// reads stops at the end of the range instead of wrapping round to the opposite direction.
int16_t add_mickeys(int16_t count, int16_t motion) {
  return static_cast<int16_t>(std::clamp<int32_t>(int32_t{count} + motion, INT16_MIN, INT16_MAX));
}

}  // namespace

void MouseDevice::move(int16_t dx, int16_t dy) {
  mickeys_x_ = add_mickeys(mickeys_x_, dx);
  mickeys_y_ = add_mickeys(mickeys_y_, dy);
  reported_buttons_ = buttons_;  // a motion packet carries the buttons too
}

void MouseDevice::button_down(int button) {
  const uint16_t bit = static_cast<uint16_t>(1u << (button & 1));
  if ((buttons_ & bit) == 0) ++press_counts_[button & 1];
  buttons_ = static_cast<uint16_t>(buttons_ | bit);
  unseen_presses_ = static_cast<uint16_t>(unseen_presses_ | bit);
  reported_buttons_ = buttons_;
}

void MouseDevice::button_up(int button) {
  const uint16_t bit = static_cast<uint16_t>(1u << (button & 1));
  if (buttons_ & bit) ++release_counts_[button & 1];
  buttons_ = static_cast<uint16_t>(buttons_ & ~bit);
  reported_buttons_ = buttons_;
}

void MouseDevice::take_motion(int16_t& dx, int16_t& dy) {
  dx = mickeys_x_;
  dy = mickeys_y_;
  mickeys_x_ = 0;
  mickeys_y_ = 0;
}

uint16_t MouseDevice::read_buttons(uint16_t button) {
  const uint16_t status = buttons();
  const auto seen = static_cast<uint16_t>(button <= 1 ? 1u << button : 3u);
  unseen_presses_ = static_cast<uint16_t>(unseen_presses_ & ~seen);
  return status;
}

uint16_t MouseDevice::take_press_count(uint16_t button) {
  if (button > 1) return 0;
  const uint16_t n = press_counts_[button];
  press_counts_[button] = 0;
  return n;
}

uint16_t MouseDevice::take_release_count(uint16_t button) {
  if (button > 1) return 0;
  const uint16_t n = release_counts_[button];
  release_counts_[button] = 0;
  return n;
}

void MouseDevice::reset() {
  mickeys_x_ = 0;
  mickeys_y_ = 0;
  press_counts_[0] = press_counts_[1] = 0;
  release_counts_[0] = release_counts_[1] = 0;
  unseen_presses_ = 0;
  reported_buttons_ = 0;
}

}  // namespace pc
