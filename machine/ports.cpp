#include "machine/ports.h"

#include "machine/machine.h"

namespace pc {

namespace {

// Input status 1: bit 3 during vertical retrace, bit 0 whenever the display is blanked.
uint8_t input_status(Machine& m) {
  const PitTime frame = PIT_HZ / m.options().refresh_hz;
  const PitTime retrace = frame / 20;  // the few blank lines of the 350-line mode
  PitTime t = m.now();
  PitTime phase = t % frame;
  const bool in_retrace = phase >= frame - retrace;
  // A program that reads the status in a loop waits for the next edge; let the machine sleep.
  m.poll(t - phase + (in_retrace ? frame : frame - retrace));
  t = m.now();
  phase = t % frame;
  return (phase >= frame - retrace) ? 0x09 : 0x00;
}

}  // namespace

void port_out(uint16_t port, uint8_t value) {
  Machine& m = machine();
  switch (port) {
    case 0x42:
    case 0x43:
    case 0x61: m.speaker_port_out(port, value); break;
    default:
      m.note_activity();
      m.adapter().port_out(port, value);
      break;
  }
}

void adapter_register_out(uint16_t port, uint8_t index, uint8_t value) {
  Machine& m = machine();
  m.note_activity();
  m.adapter().port_out(port, index);
  m.adapter().port_out(static_cast<uint16_t>(port + 1), value);
}

uint8_t port_in(uint16_t port) {
  Machine& m = machine();
  switch (port) {
    case 0x42:
    case 0x43:
    case 0x61: return m.speaker().port_in(port);
    case 0x3DA: return input_status(m);
    default: return m.adapter().port_in(port);
  }
}

EgaAdapter* installed_adapter = nullptr;

void disable_interrupts() { machine().disable_interrupts(); }
void enable_interrupts() { machine().enable_interrupts(); }

}  // namespace pc
