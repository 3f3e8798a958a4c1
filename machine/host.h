// The one interface between the emulated PC and whatever it runs on: a window (SDL2) or the
// headless runner. The machine asks the host for time and input, and hands it frames and
// speaker changes. Nothing else of the host is visible to the machine or the game.
#pragma once
#include <algorithm>
#include <cstdint>
#include <span>

#include "machine/pc_time.h"
#include "machine/scancodes.h"

namespace pc {

enum class HostEventType : uint8_t {
  key_down,  // scan: the key's PC scan code; layout_char, typed_char: see HostEvent
  key_up,
  mouse_motion,  // dx, dy in mickeys (one per pixel of the 640x350 picture)
  mouse_down,    // button: 0 left, 1 right
  mouse_up,
  quit,  // window closed, an ending signal (end_signals.h), or the end of a script
};

struct HostEvent {
  HostEventType type = HostEventType::quit;
  Scan scan = Scan::none;
  char layout_char = 0;    // the character of the key on the host's layout, unshifted (ASCII)
  uint8_t typed_char = 0;  // what the key typed there with Shift or AltGr (code page 437), or 0
  int16_t dx = 0;
  int16_t dy = 0;
  uint8_t button = 0;
};

// One change of the speaker: from `time` on it sounds a square wave with the given timer
// divisor, or is silent.
struct SpeakerEvent {
  PitTime time = 0;
  uint16_t divisor = 0;  // channel-2 count; 0 stands for 65536 as on the chip
  bool sounding = false;
};

inline constexpr int SCREEN_WIDTH = 640;
inline constexpr int SCREEN_HEIGHT = 350;

// A rectangle of the 640x350 picture.
struct PictureRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The one rectangle round all of `rects` (w or h not above 0 when there are none).
inline PictureRect bounding_rect(std::span<const PictureRect> rects) {
  int x0 = SCREEN_WIDTH, y0 = SCREEN_HEIGHT, x1 = 0, y1 = 0;
  for (const PictureRect& r : rects) {
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.w);
    y1 = std::max(y1, r.y + r.h);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

class Host {
 public:
  virtual ~Host() = default;

  // The machine's clock: real monotonic time for a window, virtual time for a script.
  virtual PitTime now() = 0;
  // Seconds since 1970 at the machine's time zero, for the runtime's clock and the BIOS day.
  virtual int64_t epoch_seconds_at_start() = 0;
  // Next input event that is due, if any.
  virtual bool poll_event(HostEvent& event) = 0;
  // Sleep until `deadline` or until input arrives, whichever is first. Never spins.
  virtual void wait_until(PitTime deadline) = 0;
  // Each poll of the game (key waiting? tick count?) lets a little time pass on a virtual clock.
  virtual void on_poll() {}
  // A new picture of the shown screen: 640x350 pixels, 0xAARRGGBB. Only the pixels inside
  // `changed` differ from the picture handed over before (all of it, the first time).
  virtual void present(const uint32_t* pixels, std::span<const PictureRect> changed) = 0;
  // False for a host that never shows pictures as they change (the headless runner, which
  // renders the screen only for its shots): the machine then neither compares nor renders.
  virtual bool shows_frames() const { return true; }
  virtual void speaker(const SpeakerEvent& event) = 0;
  virtual bool mouse_installed() { return true; }
  // The window's title: `title`, or the program's own for nullptr. A host without a window
  // may ignore it.
  virtual void set_title(const char* title) { (void)title; }
  // A lasting note after the title (nullptr: none). A host without a window may ignore it.
  virtual void set_note(const char* note) { (void)note; }
};

}  // namespace pc
