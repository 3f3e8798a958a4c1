// The three palettes and the two ways of loading palette registers.
//
// Main-line palette writes and the blink of register 13 by the tick handler stay apart: both
// loaders make their BIOS call with interrupts disabled, and set_palette_register also holds the
// blink off around it.
#pragma once
#include <cstdint>

// Registers 0-15 and then the border colour.
inline constexpr int PALETTE_TABLE_BYTES = 17;
extern const uint8_t palette_standard[PALETTE_TABLE_BYTES];  // the game screen (and the power-on palette)
extern const uint8_t palette_menu[PALETTE_TABLE_BYTES];      // the main menu: the item colours all white
extern const uint8_t palette_credits[PALETTE_TABLE_BYTES];   // the credits screen

// The value of the selected menu item's register (orange), and of the others (white).
inline constexpr uint8_t MENU_HIGHLIGHT = 0x26;
inline constexpr uint8_t MENU_NORMAL = 0x3F;

// EGA colours the game sets one register at a time.
inline constexpr uint8_t EGA_LIGHT_GREY = 0x07;
inline constexpr uint8_t EGA_DARK_GREY = 0x38;

void set_palette(const uint8_t* table);
void set_palette_register(uint8_t index, uint8_t value);
