#include "shell/timing.h"

#include "platform/bios.h"
#include "platform/ports.h"
#include "shell/shell_state.h"

uint16_t read_tick_count() { return static_cast<uint16_t>(pc::bios_tick_count() & 0xFFFF); }

void select_display_page(uint8_t page) { pc::bios_select_display_page(page); }

void force_keyboard_flags(uint8_t value) {
  shell.saved_keyboard_flags = pc::bios_keyboard_flags();
  pc::InterruptsOff cli;
  pc::bios_keyboard_flags() = value;
}

void restore_keyboard_flags() {
  pc::InterruptsOff cli;
  pc::bios_keyboard_flags() = shell.saved_keyboard_flags;
}

void flush_keyboard() {
  while (pc::bios_key_waiting()) pc::bios_read_key();
}

void blink_tick_handler() {
  pc::InterruptsOff cli;
  if (shell.blink_enabled == 0) return;
  shell.blink_phase = static_cast<uint8_t>(~shell.blink_phase);
  pc::bios_set_palette_register(13, shell.blink_phase != 0 ? 0x38 : 0x3F);
}
