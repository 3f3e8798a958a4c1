// The two BIOS services the whole game uses through names of its own.
#pragma once
#include <cstdint>

// Low 16 bits of the BIOS tick count; elapsed time is (read_tick_count() - stamp) in 16 bits.
uint16_t read_tick_count();
// Takes every key waiting in the BIOS buffer.
void flush_keyboard();
