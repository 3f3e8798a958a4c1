// Whether the desktop's mouse belongs to the game, as players of DOS ports expect: captured
// (relative motion, host pointer hidden) from the start while a driver is installed; freed
// when the window loses the focus or by Ctrl+F10; taken back by a click in the window, which
// the game does not see, or by Ctrl+F10 again. The SDL host applies the decisions.
#pragma once
#include <cstdint>

namespace pc {

class MouseCapture {
 public:
  explicit MouseCapture(bool driver_installed) : installed_(driver_installed) {}

  bool captured() const { return captured_; }
  // A driver is installed but the desktop has the mouse: a click or Ctrl+F10 takes it back.
  bool free() const { return installed_ && !captured_; }
  // The window has the focus for the first time: the game takes the mouse.
  void window_opened() { captured_ = installed_; }
  // Focus lost or Ctrl+F10 while captured: the mouse goes back to the desktop. The buttons
  // the game saw go down are returned as released (bit 0 left, bit 1 right), so that none
  // stays held in the game.
  uint8_t release();
  // Ctrl+F10: frees a captured mouse, takes a free one.
  uint8_t toggle();
  // A button went down or up in the window: true when the game is to see it. A click on a free
  // mouse captures it and is kept from the game, its release too.
  bool button_down(uint8_t button);
  bool button_up(uint8_t button);
  // Motion reaches the game only while captured.
  bool motion_reaches_game() const { return captured_; }

 private:
  bool installed_;
  bool captured_ = false;
  uint8_t held_by_game_ = 0;  // buttons down as the game saw them
  uint8_t swallowed_ = 0;     // buttons whose release the game must not see
};

}  // namespace pc
