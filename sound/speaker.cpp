/*
 * Programs timer channel 2 and the two low bits of port 61h, so that a tone sounds by itself until
 * it is changed or switched off.
 */
#include "sound/speaker.h"

#include "machine/ports.h"

namespace {
constexpr uint32_t TIMER_INPUT_HZ = 1193181;
constexpr uint16_t PORT_COUNT_2 = 0x42;
constexpr uint16_t PORT_TIMER_CONTROL = 0x43;
constexpr uint16_t PORT_SPEAKER_GATE = 0x61;
constexpr uint8_t GATE_AND_DATA = 0x03;
constexpr uint8_t CHANNEL_2_SQUARE_WAVE = 0xB6;  // channel 2, low then high byte, mode 3
}  // namespace

void speaker_tone(uint16_t hz) {
  if (hz <= 18) return;  // the divisor would not fit in 16 bits
  const uint32_t divisor = TIMER_INPUT_HZ / hz;
  const uint8_t gate = pc::port_in(PORT_SPEAKER_GATE);
  // The mode is set just when the speaker was off; during a tone a new count alone changes the
  // pitch, without restarting the wave.
  if ((gate & GATE_AND_DATA) == 0) {
    pc::port_out(PORT_SPEAKER_GATE, static_cast<uint8_t>(gate | GATE_AND_DATA));
    pc::port_out(PORT_TIMER_CONTROL, CHANNEL_2_SQUARE_WAVE);
  }
  // 300 Hz gives 3977, or 0x0F89: 0x89 goes out first, then 0x0F.
  pc::port_out(PORT_COUNT_2, static_cast<uint8_t>(divisor & 0xFF));
  pc::port_out(PORT_COUNT_2, static_cast<uint8_t>(divisor >> 8));
}

void speaker_off() {
  pc::port_out(PORT_SPEAKER_GATE, static_cast<uint8_t>(pc::port_in(PORT_SPEAKER_GATE) & ~GATE_AND_DATA));
}
