/*
 * Waits and seconds run on the installed machine's clock, and characters come from the BIOS key
 * service. The generator's state and getch's held scan code stay in one global between calls.
 */
#include "machine/runtime.h"

#include <algorithm>

#include "machine/bios.h"
#include "machine/machine.h"

namespace pc {

RuntimeState runtime;

void delay_ms(uint32_t ms) {
  Machine& m = machine();
  m.wait_until(m.now() + pit_from_ms(ms));
}

uint64_t input_count() { return machine().input_events(); }

uint32_t delay_ms_unless_input(uint32_t ms, uint64_t seen) {
  Machine& m = machine();
  const PitTime start = m.now();
  m.wait_until_input(start + pit_from_ms(ms), seen);
  // Whole milliseconds, rounded down: 1 ms waits 1194 clocks, which gives 1 again. A late wake is
  // capped at ms.
  return static_cast<uint32_t>(std::min<PitTime>((m.now() - start) * 1000 / PIT_HZ, ms));
}

void seed_random(uint32_t seed) { runtime.random_state = seed; }

uint32_t current_random_state() { return runtime.random_state; }

int random_number() {
  // The portable generator of the C standard's example: 15 good bits from a 32-bit LCG.
  runtime.random_state = runtime.random_state * 1103515245u + 12345u;
  return static_cast<int>((runtime.random_state >> 16) & 0x7FFF);
}

int64_t time_seconds() {
  Machine& m = machine();
  return m.host().epoch_seconds_at_start() + static_cast<int64_t>(m.now() / PIT_HZ);
}

int getch() {
  if (runtime.pending_scan >= 0) {
    const int scan = runtime.pending_scan;
    runtime.pending_scan = -1;
    return scan;
  }
  const uint16_t key = bios_read_key();
  const int character = key & 0xFF;
  // Key word 4800h returns 0 now and 48h at the next call, which reads no new key.
  if (character == 0) runtime.pending_scan = key >> 8;
  return character;
}

}  // namespace pc
