// The three palettes and the two ways of loading palette registers.
#pragma once
#include <cstdint>

extern const uint8_t palette_standard[17];
extern const uint8_t palette_menu[17];
extern const uint8_t palette_credits[17];
inline constexpr uint8_t MENU_HIGHLIGHT = 0x26;
inline constexpr uint8_t MENU_NORMAL = 0x3F;

void set_palette(const uint8_t* table);
void set_palette_register(uint8_t index, uint8_t value);
