/*
 * Holds the colour tables and loads them through the video BIOS, whole or one register at a time.
 */
#include "display/palette.h"

#include "common/program_state.h"
#include "machine/bios.h"
#include "machine/ports.h"

const uint8_t palette_standard[PALETTE_TABLE_BYTES] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
                                                       0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};
// Registers 1, 3, 5, 9 to 11 and 13 to 15 hold MENU_NORMAL.
const uint8_t palette_menu[PALETTE_TABLE_BYTES] = {0x00, 0x3F, 0x02, 0x3F, 0x04, 0x3F, 0x14, 0x07, 0x38,
                                                   0x3F, 0x3F, 0x3F, 0x3C, 0x3F, 0x3F, 0x3F, 0x00};
const uint8_t palette_credits[PALETTE_TABLE_BYTES] = {0x00, 0x01, 0x20, 0x04, 0x38, 0x05, 0x14, 0x07, 0x31,
                                                      0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};

void set_palette(const uint8_t* table) {
  pc::InterruptsOff cli;
  pc::bios_set_all_palette_registers(table);
}

void set_palette_register(uint8_t index, uint8_t value) {
  const uint8_t blink = program.blink_enabled;
  program.blink_enabled = 0;
  {
    pc::InterruptsOff cli;
    pc::bios_set_palette_register(index, value);
  }
  // Puts back the value found on entry, so a blink that was already off stays off.
  program.blink_enabled = blink;
}
