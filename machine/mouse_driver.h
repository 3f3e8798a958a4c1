// The mouse driver (int 33h) of the emulated PC: only the functions the game calls.
#pragma once
#include <cstdint>

namespace pc {

// Function 0: reset and status. FFFFh when a mouse is installed, 0 otherwise.
uint16_t mouse_driver_reset();

struct MouseButtonInfo {
  uint16_t status = 0;  // buttons held now or pressed since the last call: bit 0 left, bit 1 right
  uint16_t count = 0;   // presses (function 5) or releases (function 6) of the asked button
                        // since the last call of that function
};
// Function 5: button press information for button 0 (left) or 1 (right).
MouseButtonInfo mouse_driver_press_info(uint16_t button);
// Function 6: button release information for button 0 (left) or 1 (right). Any other number
// reports the button state with a count of 0.
MouseButtonInfo mouse_driver_release_info(uint16_t button);

// Function 0Bh: the motion counters in mickeys since the last call, then cleared.
void mouse_driver_motion(int16_t& dx, int16_t& dy);

}  // namespace pc
