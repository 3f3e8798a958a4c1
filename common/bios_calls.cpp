/*
 * Reads the tick count and empties the key buffer through the BIOS.
 */
#include "common/bios_calls.h"

#include "machine/bios.h"

uint16_t read_tick_count() { return static_cast<uint16_t>(pc::bios_tick_count() & 0xFFFF); }

void flush_keyboard() {
  while (pc::bios_key_waiting()) pc::bios_read_key();
}
