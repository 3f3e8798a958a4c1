/*
 * Turns SDL's controller events into key events. handle() finds the pad by its joystick instance
 * id, brings that pad's remembered buttons or stick up to date and passes the differences to
 * press(). There the pads meet in one count per key, held_, which decides whether a change is
 * worth a key event. Nothing is handled until open() has succeeded, and a pad that leaves gives up
 * its keys before it is forgotten.
 */
#include "hosts/host_sdl_gamepad.h"

#include <optional>

namespace pc {

namespace {

std::optional<PadButton> pad_button(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::a;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::b;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::x;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::left_shoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::right_shoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::dpad_up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::dpad_down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::dpad_left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::dpad_right;
    default: return std::nullopt;
  }
}

}  // namespace

bool SdlGamepads::open() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
  open_ = true;
  // Controllers already plugged in arrive as "added" events, like those plugged in later.
  return true;
}

// Returns at once when open() failed or close() has already run, so the destructor may follow an
// explicit close. The controllers are closed while the subsystem that owns them still runs.
void SdlGamepads::close() {
  if (!open_) return;
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  held_.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  open_ = false;
}

void SdlGamepads::press(Scan scan, char c, bool down, std::deque<HostEvent>& out) {
  int& count = held_[scan];
  const int before = count;
  count = down ? count + 1 : (count > 0 ? count - 1 : 0);
  // An event goes out only when the count leaves or reaches zero. With the d-pad and the stick
  // both on Left the count runs 1, 2, 1, 0, and just the first and last steps are reported.
  if ((before == 0) == (count == 0)) return;  // still held by another, or not held at all
  HostEvent e;
  e.type = down ? HostEventType::key_down : HostEventType::key_up;
  e.scan = scan;
  e.layout_char = c;
  out.push_back(e);
}

void SdlGamepads::move_stick(Pad& pad, std::deque<HostEvent>& out) {
  const StickArrows now = stick_arrows(pad.stick_x, pad.stick_y, pad.stick);
  const struct {
    bool before, after;
    Scan scan;
  } arrows[] = {{pad.stick.left, now.left, Scan::left},
                {pad.stick.right, now.right, Scan::right},
                {pad.stick.up, now.up, Scan::up},
                {pad.stick.down, now.down, Scan::down}};
  // A diagonal can change two arrows at once, so each direction is compared by itself.
  for (const auto& a : arrows)
    if (a.before != a.after) press(a.scan, 0, a.after, out);
  pad.stick = now;
}

// Releases through press() whatever the pad still holds. held_ outlives the pad, so a key left
// counted here would stay down with nobody to release it.
void SdlGamepads::release_pad(Pad& pad, std::deque<HostEvent>& out) {
  pad.stick_x = pad.stick_y = 0;
  move_stick(pad, out);
  for (const PadKey& k : PAD_KEYS) {
    bool& down = pad.down[static_cast<size_t>(k.button)];
    if (down) press(k.scan, k.layout_char, false, out);
    down = false;
  }
}

bool SdlGamepads::handle(const SDL_Event& e, std::deque<HostEvent>& out) {
  if (!open_) return false;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // In an "added" event `which` is a device index, in the other controller events an instance
      // id; pads_ is therefore keyed by the id asked of the opened controller.
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (c != nullptr) pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))].controller = c;
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto it = pads_.find(e.cdevice.which);
      if (it != pads_.end()) {
        release_pad(it->second, out);
        SDL_GameControllerClose(it->second.controller);
        pads_.erase(it);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const std::optional<PadButton> b = pad_button(e.cbutton.button);
      const auto it = pads_.find(e.cbutton.which);
      if (!b || it == pads_.end()) return true;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      bool& was_down = it->second.down[static_cast<size_t>(*b)];
      // A repeated state must not reach press(): two downs and one up would leave the key counted
      // as held.
      if (was_down == down) return true;
      was_down = down;
      const PadKey& k = pad_key(*b);
      press(k.scan, k.layout_char, down, out);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto it = pads_.find(e.caxis.which);
      if (it == pads_.end()) return true;
      // An event carries one axis; the other keeps its last value, and both are judged together in
      // move_stick().
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.stick_x = e.caxis.value;
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.stick_y = e.caxis.value;
      else return true;
      move_stick(it->second, out);
      return true;
    }
    default: return false;
  }
}

}  // namespace pc
