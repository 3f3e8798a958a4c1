// Time on the emulated PC, counted in input clocks of the 8253/8254 timer chip.
#pragma once
#include <cstdint>

namespace pc {

// The timer chip's input clock. Everything the machine does with time is counted in these units,
// in integers, so a run on the virtual clock is exactly repeatable.
inline constexpr uint32_t PIT_HZ = 1193182;
// The BIOS tick comes every 65536 input clocks (channel 0 counting from 0), about 18.2065 Hz.
inline constexpr uint32_t PIT_COUNTS_PER_TICK = 65536;
// The BIOS day: the tick count wraps to 0 at midnight after 1573040 (1800B0h) ticks.
inline constexpr uint32_t BIOS_TICKS_PER_DAY = 0x1800B0;

using PitTime = uint64_t;  // input clocks since the machine was switched on

constexpr PitTime pit_from_ms(uint64_t ms) { return (ms * PIT_HZ + 999) / 1000; }
constexpr uint64_t ms_from_pit(PitTime t) { return t * 1000 / PIT_HZ; }

}  // namespace pc
