// I/O ports and display memory of the emulated PC, as the game programs them directly.
//
// Adapter (EGA): sequencer 3C4h/3C5h, graphics controller 3CEh/3CFh, CRT controller 3D4h/3D5h,
// input status 1 at 3DAh. Timer channel 2 at 42h, its control word at 43h, the speaker gate at 61h.
// Display memory at segment A000h is reached with vram_read / vram_write at an offset within
// the 64 KiB window: every access goes through the adapter's latches and write logic, as on
// the card.
#pragma once
#include <cstdint>

namespace pc {

void port_out(uint16_t port, uint8_t value);
uint8_t port_in(uint16_t port);

// A read loads all four latches and returns the plane chosen by the read map select.
inline uint8_t vram_read(uint16_t offset);
// A write goes through the current write mode, bit mask, map mask and set/reset.
inline void vram_write(uint16_t offset, uint8_t value);
// `count` reads of from, from + 1, ... each followed by a write of 0 to to, to + 1, ... (or both
// going down from the last byte when `backwards`): what a latch copy does, at memcpy speed.
inline void vram_copy(uint16_t from, uint16_t to, uint16_t count, bool backwards = false);

// An adapter register pair: `index` to `port`, then `value` to `port` + 1, as one call.
void adapter_register_out(uint16_t port, uint8_t index, uint8_t value);

// Shorthands for the register pairs the drawing code programs all the time.
inline void seq_out(uint8_t index, uint8_t value) { adapter_register_out(0x3C4, index, value); }
inline void gc_out(uint8_t index, uint8_t value) { adapter_register_out(0x3CE, index, value); }

inline constexpr uint8_t SEQ_MAP_MASK = 2;
inline constexpr uint8_t GC_SET_RESET = 0;
inline constexpr uint8_t GC_ENABLE_SET_RESET = 1;
inline constexpr uint8_t GC_DATA_ROTATE = 3;
inline constexpr uint8_t GC_READ_MAP_SELECT = 4;
inline constexpr uint8_t GC_MODE = 5;
inline constexpr uint8_t GC_BIT_MASK = 8;
inline constexpr uint8_t CRTC_START_HIGH = 0x0C;
inline constexpr uint8_t CRTC_START_LOW = 0x0D;

// Processor interrupt flag. Interrupts (here: the timer tick and its 1Ch hook) are only ever
// served while the machine is being polled, and never while they are disabled.
void disable_interrupts();
void enable_interrupts();

class InterruptsOff {
 public:
  InterruptsOff() { disable_interrupts(); }
  ~InterruptsOff() { enable_interrupts(); }
  InterruptsOff(const InterruptsOff&) = delete;
  InterruptsOff& operator=(const InterruptsOff&) = delete;
};

// The adapter of the installed machine, kept here so that display memory accesses inline.
class EgaAdapter;
extern EgaAdapter* installed_adapter;

}  // namespace pc

#include "machine/ega_adapter.h"

inline uint8_t pc::vram_read(uint16_t offset) { return installed_adapter->read(offset); }
inline void pc::vram_write(uint16_t offset, uint8_t value) { installed_adapter->write(offset, value); }
inline void pc::vram_copy(uint16_t from, uint16_t to, uint16_t count, bool backwards) {
  installed_adapter->copy_through_latches(from, to, count, backwards);
}
