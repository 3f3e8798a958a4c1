// Timer channel 2 and the speaker gate at port 61h: the programming the game does becomes a
// stream of speaker changes for the host.
#pragma once
#include <cstdint>
#include <optional>

#include "machine/host.h"

namespace pc {

class SpeakerTimer {
 public:
  // Returns the change of the speaker's sound that the write causes, if any.
  std::optional<SpeakerEvent> port_out(uint16_t port, uint8_t value, PitTime now);
  uint8_t port_in(uint16_t port) const;

  bool sounding() const { return gate_ && data_ && loaded_; }
  uint16_t divisor() const { return divisor_; }
  // The low byte of a count has been written; the next write to 42h completes it.
  bool awaiting_high_byte() const { return low_written_; }

 private:
  std::optional<SpeakerEvent> change(PitTime now);

  bool gate_ = false;         // port 61h bit 0: timer 2 gate
  bool data_ = false;         // port 61h bit 1: speaker data enable
  bool loaded_ = false;       // a count has been written since the last control word
  bool low_written_ = false;  // lobyte/hibyte flip-flop
  uint8_t low_ = 0;
  uint16_t divisor_ = 0;
  uint8_t port61_ = 0;
  bool was_sounding_ = false;
  uint16_t sounding_divisor_ = 0;
};

}  // namespace pc
