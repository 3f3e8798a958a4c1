// The PC keyboard as the BIOS sees it: scan codes from the key's position, the character from
// the host's layout and the shift states, the 15-key type-ahead buffer, the flag byte and the
// typematic repeat of a held key (made here, not by the host).
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "machine/pc_time.h"
#include "machine/scancodes.h"

namespace pc {

inline constexpr uint8_t KBFLAG_RIGHT_SHIFT = 0x01;
inline constexpr uint8_t KBFLAG_LEFT_SHIFT = 0x02;
inline constexpr uint8_t KBFLAG_CTRL = 0x04;
inline constexpr uint8_t KBFLAG_ALT = 0x08;
inline constexpr uint8_t KBFLAG_SCROLL_LOCK = 0x10;
inline constexpr uint8_t KBFLAG_NUM_LOCK = 0x20;
inline constexpr uint8_t KBFLAG_CAPS_LOCK = 0x40;
inline constexpr uint8_t KBFLAG_INSERT = 0x80;

// The PC's typematic defaults: first repeat after 500 ms, then 10.9 characters a second.
inline constexpr PitTime TYPEMATIC_DELAY = PIT_HZ / 2;
inline constexpr PitTime TYPEMATIC_PERIOD = PIT_HZ * 10 / 109;

// The key code the BIOS read-key service (int 16h, 00h) gives for a key pressed with the given
// shift states, or nothing for keys that only change states or that service drops. As with a
// national keyboard driver, the scan code stays the key's position, the character comes from
// the host's layout (`layout_char` for letters, `typed_char` for every other printable key), and
// Alt or Ctrl with a letter gives the code of the letter on the key's label.
std::optional<uint16_t> translate_key(Scan scan, char layout_char, uint8_t typed_char, uint8_t flags);

class Keyboard {
 public:
  static constexpr int BUFFER_WORDS = 16;  // one slot always stays free: 15 keys

  void key_down(Scan scan, char layout_char, uint8_t typed_char, PitTime now);
  // A key for which the host reported no text.
  void key_down(Scan scan, char layout_char, PitTime now) { key_down(scan, layout_char, 0, now); }
  void key_up(Scan scan);
  // Repeats of the held key that are due by `now`.
  void serve_typematic(PitTime now);
  // When the held key repeats next, or UINT64_MAX.
  PitTime next_repeat() const;

  bool key_waiting() const { return head_ != tail_; }
  uint16_t take_key();
  // Puts a key code into the buffer; false (and the key is lost) when it is full.
  bool push(uint16_t code);

  uint8_t& flags() { return flags_; }
  uint64_t dropped_keys() const { return dropped_; }

 private:
  void press();

  std::array<uint16_t, BUFFER_WORDS> buffer_{};
  int head_ = 0;
  int tail_ = 0;
  uint8_t flags_ = 0;
  uint64_t dropped_ = 0;

  Scan held_ = Scan::none;
  char held_char_ = 0;
  uint8_t held_typed_ = 0;
  PitTime next_repeat_ = UINT64_MAX;
};

}  // namespace pc
