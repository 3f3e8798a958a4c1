/*
 * Blinks one palette register on the timer tick and swaps the BIOS keyboard flags for a caller's
 * value and back.
 */
#include "shell/timing.h"

#include "common/program_state.h"
#include "machine/bios.h"
#include "machine/ports.h"
#include "shell/shell_state.h"

void select_display_page(uint8_t page) { pc::bios_select_display_page(page); }

void force_keyboard_flags(uint8_t value) {
  // There is one saved byte, not a stack: a second force before the restore would save the forced
  // flags over the original ones.
  shell.saved_keyboard_flags = pc::bios_keyboard_flags();
  pc::InterruptsOff cli;
  pc::bios_keyboard_flags() = value;
}

void restore_keyboard_flags() {
  pc::InterruptsOff cli;
  pc::bios_keyboard_flags() = shell.saved_keyboard_flags;
}

bool blink_ticks_idle() { return program.blink_enabled == 0; }

void blink_tick_handler() {
  pc::InterruptsOff cli;
  if (program.blink_enabled == 0) return;
  shell.blink_phase = static_cast<uint8_t>(~shell.blink_phase);
  pc::bios_set_palette_register(13, shell.blink_phase != 0 ? 0x38 : 0x3F);
}
