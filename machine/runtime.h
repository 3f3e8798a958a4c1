// The runtime library of the emulated PC: waits, the random generator, the clock in seconds and
// character input.
#pragma once
#include <cstdint>
#include <optional>

namespace pc {

// Waits the given milliseconds on the machine's clock. Input and ticks are served meanwhile.
void delay_ms(uint32_t ms);
// Input the machine has taken in so far, as a count: keys (repeats too), the mouse's motion and
// buttons.
uint64_t input_count();
// Waits like delay_ms but no longer than until a key waits in the buffer or input comes in
// after `input_count()` gave `seen` (so not at all if either is so already); gives the whole
// milliseconds waited.
uint32_t delay_ms_unless_input(uint32_t ms, uint64_t seen);

// The runtime library's own variables.
struct RuntimeState {
  uint32_t random_state = 1;  // the generator's, as at power-on
  int pending_scan = -1;      // getch's second half of a key without a character
};
extern RuntimeState runtime;

inline constexpr int RAND_MAX_VALUE = 32767;
// Pseudo-random numbers 0..32767 from a linear congruential generator.
void seed_random(uint32_t seed);
int random_number();
// The generator's state, for traces of a run.
uint32_t current_random_state();

// Seconds since 1970 on the machine's clock.
int64_t time_seconds();

// Character input without echo: the character of the next key; for a key without a character
// 0 first and its scan code at the next call.
int getch();

}  // namespace pc
