// The mouse as its driver sees it: motion counters and the buttons, fed by the host's events.
// The button status is the buttons as the mouse last reported them and those pressed since the
// last read, even if let go since: a click shorter than the gap between two polls (the machine
// may sleep up to a tick between them) is seen once, as the PC's polling loop saw it. A read for
// button 0 or 1 marks that button's press as seen; a read for any other number reports on both
// (the game asks so for the left button), and marks both. A reset forgets the buttons: a mouse
// sends its buttons' state only with a packet (a motion or a button change), so a button held
// through a reset reads as up until the next one.
#pragma once
#include <cstdint>

namespace pc {

class MouseDevice {
 public:
  void move(int16_t dx, int16_t dy);
  void button_down(int button);
  void button_up(int button);

  uint16_t buttons() const { return static_cast<uint16_t>(reported_buttons_ | unseen_presses_); }
  uint16_t read_buttons(uint16_t button);
  void take_motion(int16_t& dx, int16_t& dy);
  uint16_t take_press_count(uint16_t button);
  uint16_t take_release_count(uint16_t button);
  // The driver's reset: no motion, no presses or releases counted, nothing unseen.
  void reset();

 private:
  uint16_t buttons_ = 0;           // held on the host now
  uint16_t reported_buttons_ = 0;  // held as the packets since the last reset tell
  uint16_t unseen_presses_ = 0;    // buttons pressed since the last status read
  int16_t mickeys_x_ = 0;          // saturating, see move
  int16_t mickeys_y_ = 0;
  uint16_t press_counts_[2] = {0, 0};
  uint16_t release_counts_[2] = {0, 0};
};

}  // namespace pc
