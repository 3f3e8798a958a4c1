// The SDL host's game controllers: each button and the left stick become the PC keys of the
// table in gamepad_map.h. Controllers may come and go while the game runs.
#pragma once
#include <SDL.h>

#include <array>
#include <deque>
#include <map>

#include "hosts/gamepad_map.h"
#include "machine/host.h"

namespace pc {

class SdlGamepads {
 public:
  SdlGamepads() = default;
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;
  ~SdlGamepads() { close(); }

  // Starts SDL's controller support; false (and no controllers) if it cannot.
  bool open();
  void close();
  // Takes a controller event; the key events it stands for are appended to `out`. False for an
  // event that is not a controller's.
  bool handle(const SDL_Event& e, std::deque<HostEvent>& out);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    StickArrows stick;
    int16_t stick_x = 0;
    int16_t stick_y = 0;
    std::array<bool, PAD_BUTTON_COUNT> down{};
  };
  // Keys are counted, so that the d-pad and the stick (or A and Down) holding the same key
  // release it only when neither holds it any more.
  void press(Scan scan, char c, bool down, std::deque<HostEvent>& out);
  void move_stick(Pad& pad, std::deque<HostEvent>& out);
  void release_pad(Pad& pad, std::deque<HostEvent>& out);

  bool open_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
  std::map<Scan, int> held_;
};

}  // namespace pc
