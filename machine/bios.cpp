/*
 * Thin BIOS-style calls that forward to the one machine() instance, its keyboard and its display
 * adapter; the key test and the tick count poll the machine before they read its state.
 */
#include "machine/bios.h"

#include "machine/machine.h"

namespace pc {

bool bios_key_waiting() {
  Machine& m = machine();
  m.poll();
  return m.keyboard().key_waiting();
}

uint16_t bios_read_key() {
  // Each pass polls through bios_key_waiting(), so take_key() is reached only after a key was
  // reported.
  while (!bios_key_waiting()) {}
  Machine& m = machine();
  m.note_activity();
  return m.keyboard().take_key();
}

uint8_t& bios_keyboard_flags() { return machine().keyboard().flags(); }

uint32_t bios_tick_count() {
  Machine& m = machine();
  m.poll();
  return m.bios_ticks();
}

TickHandler get_tick_vector() { return machine().tick_vector(); }
void set_tick_vector(TickHandler handler) { machine().set_tick_vector(handler); }

void bios_set_video_mode(uint8_t mode) { machine().adapter().set_mode(mode); }
uint8_t bios_get_video_mode() { return machine().adapter().mode(); }

void bios_select_display_page(uint8_t page) {
  EgaAdapter& a = machine().adapter();
  // Pages are 8000h bytes apart in the 350-line mode, 1000h in the text mode.
  const uint16_t size = a.mode() == VIDEO_MODE_TEXT ? 0x1000 : GRAPHICS_PAGE1_OFFSET;
  // Only the low bit of the page counts: page 3 in graphics mode gives 8000h, page 2 gives 0.
  a.set_start_address(static_cast<uint16_t>((page & 1) * size));
}

void bios_set_palette_register(uint8_t index, uint8_t value) {
  // Index 11h sets the border; 10h and anything above 11h is ignored.
  if (index < 16) machine().adapter().palette()[index] = value & 0x3F;
  else if (index == 0x11) machine().adapter().set_border(value & 0x3F);
}

void bios_set_all_palette_registers(const uint8_t* table17) {
  EgaAdapter& a = machine().adapter();
  for (size_t i = 0; i < 16; ++i) a.palette()[i] = table17[i] & 0x3F;
  a.set_border(table17[16] & 0x3F);
}

uint8_t* text_memory() { return machine().adapter().text(); }

}  // namespace pc
