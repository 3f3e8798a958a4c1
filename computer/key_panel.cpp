#include "computer/key_panel.h"

#include <algorithm>

#include "common/program_state.h"
#include "display/pages.h"
#include "display/pictures.h"
#include "display/stored_key_images.h"
#include "display/stored_pictures.h"
#include "machine/graphics_library.h"
#include "machine/runtime.h"
#include "sound/effects.h"
#include "sound/sound_state.h"
#include "sound/speaker.h"

namespace {

constexpr int16_t SCREEN_LINES = 350;
constexpr int16_t OPEN_STEPS = 53;
constexpr int16_t CLOSE_STEPS = 54;
constexpr uint16_t OPEN_TONE_HZ = 25;   // rising: 25 + step
constexpr uint16_t CLOSE_TONE_HZ = 80;  // falling: 80 - step

// Lines of a copy of `h` lines from line `from` to line `to` that stay on the screen.
int16_t on_screen_lines(int16_t h, int16_t from, int16_t to) {
  return static_cast<int16_t>(std::max(0, std::min({static_cast<int>(h), SCREEN_LINES - from, SCREEN_LINES - to})));
}

// The drawer has no pause of its own: on a PC of its day each step (a tone and latch copies of
// up to 5,500 bytes over the card's 8-bit bus, two accesses each) took about as long as one
// display refresh. So every step waits for the start of the next vertical retrace: one step per
// refresh (60 a second), 0.9 s for the whole slide, each step on the screen whole and the same
// on every machine, the headless runner's virtual clock included.
// The retrace wait ends with interrupts on again: what came in meanwhile (a tick, a closed
// window or a script's end) is served then, not only once the whole slide is over.
void pace_step() {
  wait_vertical_retrace();
  pc::delay_ms(0);
}

class BlinkOff {
 public:
  BlinkOff() : saved_(program.blink_enabled) { program.blink_enabled = 0; }
  ~BlinkOff() { program.blink_enabled = saved_; }
  BlinkOff(const BlinkOff&) = delete;
  BlinkOff& operator=(const BlinkOff&) = delete;

 private:
  uint8_t saved_;
};

void put_key_image(KeyImage k, int16_t x, int16_t y) {
  const KeyImagePlace& p = KEY_IMAGE_PLACES[k];
  gfx::putimage(x + p.dx, y + p.dy, key_images[k], gfx::COPY_PUT);
}

void landing() {
  landing_sound();
  speaker_off();
}

}  // namespace

void show_key_panel() {
  copy_rect_1_to_0(PANEL_BYTE_X, PANEL_Y, PANEL_BYTES, on_screen_lines(PANEL_LINES, PANEL_Y, PANEL_Y));
}

void open_key_panel() {
  BlinkOff blink;
  for (int16_t i = 0; i < OPEN_STEPS; ++i) {
    pace_step();
    if (sound.sound_on) speaker_tone(static_cast<uint16_t>(OPEN_TONE_HZ + i));
    // The lid moves down one line; the keyboard shows above it, one line more each step.
    const auto top = static_cast<int16_t>(PANEL_Y + i);
    shift_rect_0(PANEL_BYTE_X, top, PANEL_BYTES, on_screen_lines(static_cast<int16_t>(PANEL_LINES - i), top, top + 1),
                 PANEL_BYTE_X, static_cast<int16_t>(top + 1));
    copy_rect_1_to_0(PANEL_BYTE_X, PANEL_Y, PANEL_BYTES,
                     on_screen_lines(static_cast<int16_t>(i + 1), PANEL_Y, PANEL_Y));
  }
  landing();
}

void close_key_panel() {
  {
    BlinkOff blink;
    pcx_show(panel_lid_picture, 20000, 104, 292, 1);
  }
  for (int16_t i = 0; i < CLOSE_STEPS; ++i) {
    pace_step();
    if (sound.sound_on) speaker_tone(static_cast<uint16_t>(CLOSE_TONE_HZ - i));
    // The lid's top i + 2 lines rise from the bottom edge; the last step leaves its top at 297.
    const auto to = static_cast<int16_t>(SCREEN_LINES - i);
    move_rect_1_to_0(PANEL_BYTE_X, PANEL_Y, PANEL_BYTES, on_screen_lines(static_cast<int16_t>(i + 2), PANEL_Y, to),
                     PANEL_BYTE_X, to);
  }
  landing();
}

void draw_key_illustration(int16_t frame, int16_t x, int16_t y) {
  BlinkOff blink;
  const bool mouse = program.mouse_present != 0;
  switch (frame) {
    case 0:
      put_key_image(KEY_IMAGE_ARROWS_RELEASED, x, y);
      put_key_image(KEY_IMAGE_LETTERS_RELEASED, x, y);
      if (mouse) put_key_image(KEY_IMAGE_MOUSE_RELEASED, x, y);
      break;
    case 1: put_key_image(KEY_IMAGE_UP_PRESSED, x, y); break;
    case 2: put_key_image(KEY_IMAGE_LEFT_PRESSED, x, y); break;
    case 3:
      put_key_image(KEY_IMAGE_DOWN_PRESSED, x, y);
      if (mouse) put_key_image(KEY_IMAGE_LEFT_BUTTON_PRESSED, x, y);
      break;
    case 4: put_key_image(KEY_IMAGE_RIGHT_PRESSED, x, y); break;
    case 5:
      put_key_image(KEY_IMAGE_SPACE_PRESSED, x, y);
      if (mouse) put_key_image(KEY_IMAGE_RIGHT_BUTTON_PRESSED, x, y);
      break;
    default: break;
  }
}
