// The tick clock, the palette blink, the keyboard flags and the keyboard buffer.
#pragma once
#include <cstdint>

// Low 16 bits of the BIOS tick count; elapsed time is (read_tick_count() - stamp) in 16 bits.
uint16_t read_tick_count();
void select_display_page(uint8_t page);
void force_keyboard_flags(uint8_t value);
void restore_keyboard_flags();
void flush_keyboard();
// The timer-tick (vector 1Ch) handler: blinks palette register 13 while blink_enabled is set.
void blink_tick_handler();
