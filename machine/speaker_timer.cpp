#include "machine/speaker_timer.h"

namespace pc {

std::optional<SpeakerEvent> SpeakerTimer::port_out(uint16_t port, uint8_t value, PitTime now) {
  switch (port) {
    case 0x43:
      // A control word for channel 2 (bits 7-6 = 10) stops the counter until a new count is
      // written, low byte first: whatever sounded stops at once.
      if ((value & 0xC0) != 0x80) return std::nullopt;
      low_written_ = false;
      loaded_ = false;
      return change(now);
    case 0x42:
      if (!low_written_) {
        low_ = value;
        low_written_ = true;
        return std::nullopt;
      }
      low_written_ = false;
      divisor_ = static_cast<uint16_t>(value << 8 | low_);
      loaded_ = true;
      return change(now);
    case 0x61:
      // The gate's rising edge starts the counter afresh, and it sounds from the count written
      // next. On the PC the old count ran for the microseconds until the program wrote the mode
      // and a new count; here every change takes its 40 us, and that stale moment of the last
      // tone would be heard as a click.
      if ((value & 1) != 0 && !gate_) loaded_ = false;
      port61_ = value;
      gate_ = (value & 1) != 0;
      data_ = (value & 2) != 0;
      return change(now);
    default: return std::nullopt;
  }
}

uint8_t SpeakerTimer::port_in(uint16_t port) const { return port == 0x61 ? port61_ : 0xFF; }

std::optional<SpeakerEvent> SpeakerTimer::change(PitTime now) {
  const bool on = sounding();
  // Rewriting the count the speaker already sounds with is not heard; report real changes only.
  if (on == was_sounding_ && (!on || divisor_ == sounding_divisor_)) return std::nullopt;
  was_sounding_ = on;
  sounding_divisor_ = divisor_;
  return SpeakerEvent{now, divisor_, on};
}

}  // namespace pc
