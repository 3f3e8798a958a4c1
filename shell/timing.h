// The palette blink, the keyboard flags and the display page.
#pragma once
#include <cstdint>

#include "common/bios_calls.h"

void select_display_page(uint8_t page);
void force_keyboard_flags(uint8_t value);
void restore_keyboard_flags();
// The timer-tick (vector 1Ch) handler: blinks palette register 13 while blink_enabled is set.
void blink_tick_handler();
// True while that handler would do nothing at the next tick (the machine's waits then sleep
// past the ticks).
bool blink_ticks_idle();
