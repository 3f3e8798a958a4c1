#include "sound/effects.h"

#include "common/program_state.h"
#include "display/pages.h"
#include "machine/ports.h"
#include "machine/runtime.h"
#include "sound/sound_state.h"
#include "sound/speaker.h"

namespace {

uint16_t random_below(int n) { return static_cast<uint16_t>(pc::random_number() % n); }

// A wait-free rising sweep: its length is the time the tone changes take.
void sweep(uint16_t from, uint16_t below) {
  program.blink_enabled = 0;
  for (uint16_t f = from; f < below; f = static_cast<uint16_t>(f + 2)) speaker_tone(f);
  speaker_off();
  program.blink_enabled = 1;
}

// The shown page 0 displayed from another start byte: CRT controller start address low.
void show_from_byte(uint8_t start_low) {
  pc::port_out(0x3D4, pc::CRTC_START_LOW);
  pc::port_out(0x3D5, start_low);
}

}  // namespace

void landing_sound() {
  if (sound.sound_on) sweep(300, 449);
}

void line_clear_sound() {
  if (sound.sound_on) sweep(3100, 4000);
}

void level_up_sound() {
  if (!sound.sound_on) return;
  for (int i = 0; i < 20000; i += 3) speaker_tone(static_cast<uint16_t>(10000 + random_below(20000 - i)));
  speaker_off();
}

void game_over_noise() {
  if (!sound.sound_on) return;
  for (int i = 0; i < 20; ++i) {
    speaker_tone(random_below(20000));
    pc::delay_ms(5);
  }
  speaker_off();
}

void noise_step() {
  if (!sound.end_noise_on) return;
  if (sound.sound_on) {
    speaker_tone(random_below(15000));
    pc::delay_ms(3);
  } else {
    pc::delay_ms(4);
  }
}

void long_press_burst() {
  if (!sound.sound_on) return;
  for (uint16_t f = 30; f <= 2498; f = static_cast<uint16_t>(f + 2)) {
    speaker_tone(f);
    speaker_tone(static_cast<uint16_t>(2 * f));
    speaker_tone(static_cast<uint16_t>(f / 2));
  }
  speaker_off();
  // The jolt: 8 pixels to the left, then one line up and 16 pixels to the right, then back.
  show_from_byte(1);
  wait_vertical_retrace();
  pc::delay_ms(100);
  show_from_byte(78);
  wait_vertical_retrace();
  pc::delay_ms(100);
  show_from_byte(0);
}
