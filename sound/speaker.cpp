#include "sound/speaker.h"

#include "platform/ports.h"
#include "sound/sound_state.h"

SoundState sound;

void speaker_tone(uint16_t hz) {
  if (hz <= 18) return;
  const uint32_t divisor = 1193181u / hz;
  const uint8_t gate = pc::port_in(0x61);
  if ((gate & 3) == 0) {
    pc::port_out(0x61, static_cast<uint8_t>(gate | 3));
    pc::port_out(0x43, 0xB6);  // channel 2, low then high byte, mode 3 (square wave)
  }
  pc::port_out(0x42, static_cast<uint8_t>(divisor & 0xFF));
  pc::port_out(0x42, static_cast<uint8_t>(divisor >> 8));
}

void speaker_off() { pc::port_out(0x61, static_cast<uint8_t>(pc::port_in(0x61) & ~3)); }
