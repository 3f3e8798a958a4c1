// BIOS services of the emulated PC: keyboard (int 16h and the flag byte at 0040:0017), the tick
// count (int 1Ah), the user tick hook (vector 1Ch) and the video BIOS (int 10h).
#pragma once
#include <cstdint>

namespace pc {

// --- keyboard ---------------------------------------------------------------------------------
// int 16h service 01h: is a key waiting in the 15-key buffer?
bool bios_key_waiting();
// int 16h service 00h: wait for a key and take it: scan code x 256 + character code.
uint16_t bios_read_key();
// The keyboard flag byte at 0040:0017: 80h insert, 40h caps lock, 20h num lock, 10h scroll lock,
// 08h alt, 04h ctrl, 02h left shift, 01h right shift.
uint8_t& bios_keyboard_flags();

// --- timer ------------------------------------------------------------------------------------
// int 1Ah service 00h: ticks since midnight (0 to 1800AFh).
uint32_t bios_tick_count();

// Vector 1Ch: called once at every timer tick, while interrupts are enabled.
using TickHandler = void (*)();
TickHandler get_tick_vector();
void set_tick_vector(TickHandler handler);

// --- video ------------------------------------------------------------------------------------
// int 10h service 00h: mode 3 (80x25 colour text) or 10h (640x350, 16 colours, two pages).
// Setting a mode clears its display memory and loads the power-on palette.
void bios_set_video_mode(uint8_t mode);
// int 10h service 0Fh.
uint8_t bios_get_video_mode();
// int 10h service 05h: in mode 10h page 1 starts at 8000h.
void bios_select_display_page(uint8_t page);
// int 10h service 10h/00h: one palette register (0-15) gets a 6-bit EGA colour.
void bios_set_palette_register(uint8_t index, uint8_t value);
// int 10h service 10h/02h: registers 0-15 and the border from a 17-byte table.
void bios_set_all_palette_registers(const uint8_t* table17);

// Colour text memory at B800:0000 (mode 3): 80 x 25 cells of character, attribute.
inline constexpr int TEXT_COLUMNS = 80;
inline constexpr int TEXT_ROWS = 25;
uint8_t* text_memory();

}  // namespace pc
