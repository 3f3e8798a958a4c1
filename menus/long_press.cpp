#include "menus/long_press.h"

#include "common/mouse_calls.h"
#include "common/program_state.h"
#include "display/sprites.h"
#include "display/stored_sprites.h"
#include "machine/runtime.h"
#include "menus/long_press_marks.h"
#include "menus/mouse.h"
#include "menus/option_windows.h"
#include "menus/screen_rects.h"
#include "sequences/figure.h"
#include "sound/effects.h"
#include "sound/sound_state.h"
#include "sound/speaker.h"

namespace {

constexpr int16_t MIN_POINTER_X = 45;
constexpr int16_t MIN_POINTER_Y = 10;
constexpr int16_t FIGURE_OFFSET_X = 45;  // the figure's left edge, left of the pointer
constexpr int16_t FIGURE_START_Y = -10;  // its top line when it appears
constexpr int16_t STEP_LINES = 2;        // per display refresh, down and up
constexpr uint16_t THREAD_HUM_HZ = 20;
constexpr uint32_t HOLD_MS = 1000;
constexpr uint32_t MARK_SHOWN_MS = 300;
constexpr int16_t POINTER_AREA_BYTES = 8;
constexpr int16_t POINTER_AREA_LINES = 25;
constexpr int16_t FIGURE_BYTES = 12;
constexpr int16_t FIGURE_LINES = 60;
constexpr int16_t RESTING_X = 315;
constexpr int16_t RESTING_Y = 160;

// Frames of long_press_frames: 0 hangs (the descent), 1 and 2 are held at the pointer, 3 is the
// mark, 4 and 5 alternate on the climb.
enum Frame : int { HANGING = 0, HELD_FIRST = 1, HELD_SECOND = 2, CLIMBING = 4, PULLING = 5 };

int16_t add(int16_t a, int16_t b) { return static_cast<int16_t>(a + b); }
int16_t column_of(int16_t x) { return static_cast<int16_t>(x >> 3); }

void hum() {
  if (sound.sound_on) speaker_tone(THREAD_HUM_HZ);
}

// One picture of the figure at (x, y), shown from five lines below its top: the thread rows
// that earlier steps left above it stay on the screen.
void figure_step(int frame, int16_t x, int16_t y, bool on_retrace) {
  save_on_screen(column_of(x), add(y, -1), FIGURE_BYTES, FIGURE_LINES, figure_backdrop.data(), 1);
  shade_sprite(add(x, 5), add(y, 5), long_press_frames[frame], 1);
  draw_sprite(x, y, long_press_frames[frame], 1);
  if (on_retrace) wait_vertical_retrace();
  copy_on_screen_1_to_0(column_of(x), add(y, 5), FIGURE_BYTES, FIGURE_LINES);
  restore_on_screen(column_of(x), add(y, -1), figure_backdrop.data(), 1);
}

// The frame of the climb for the step counter c; for c of 5 or less the frame stays.
int climbing_frame(int c, int frame) {
  if (c > 5) frame = CLIMBING;
  if (c > 10) frame = PULLING;
  if (c > 20) frame = CLIMBING;
  if (c > 25) frame = HANGING;
  return frame;
}

}  // namespace

void long_press_animation() {
  if (menus.menu_unobstructed == 0 || mouse.pointer_x < MIN_POINTER_X || mouse.pointer_y < MIN_POINTER_Y) return;
  const int16_t px = mouse.pointer_x;
  const int16_t py = mouse.pointer_y;
  const int16_t x = add(px, -FIGURE_OFFSET_X);
  int16_t y = FIGURE_START_Y;
  hum();
  // Page 1 is the clean screen; keep the pointer's place of it, then let page 1 show what is
  // shown, pointer included, for the figure's copies.
  uint8_t* const clean_pointer_area = program.preview_backdrop.get();
  save_on_screen(column_of(px), add(py, -1), POINTER_AREA_BYTES, POINTER_AREA_LINES, clean_pointer_area, 1);
  copy_page_0_to_1();

  for (; y < py - 5; y = add(y, STEP_LINES)) figure_step(HANGING, x, y, true);
  speaker_off();
  for (const int frame : {HELD_FIRST, HELD_SECOND}) {
    pc::delay_ms(HOLD_MS);
    figure_step(frame, x, y, false);
  }
  long_press_burst();
  restore_on_screen(column_of(px), add(py, -1), clean_pointer_area, 1);

  const int16_t mark_x = add(x, 40);
  const int16_t mark_y = add(y, -3);
  draw_sprite(mark_x, mark_y, menus.mark_sprite, 1);
  store_long_press_mark(mark_x, mark_y);
  save_on_screen(column_of(x), add(y, -1), FIGURE_BYTES, FIGURE_LINES, figure_backdrop.data(), 1);
  shade_sprite(add(x, 5), add(y, 5), long_press_frames[HANGING], 1);
  draw_sprite(x, y, long_press_frames[HANGING], 1);
  pc::delay_ms(MARK_SHOWN_MS);
  copy_on_screen_1_to_0(column_of(x), y, FIGURE_BYTES + 1, FIGURE_LINES);
  restore_on_screen(column_of(x), add(y, -1), figure_backdrop.data(), 1);

  pc::delay_ms(HOLD_MS);
  hum();
  int c = 0;
  int frame = HANGING;
  for (; y > FIGURE_START_Y; y = add(y, -STEP_LINES)) {
    // Now and then, once well under way, the figure stops to rest and starts its pull again.
    if (++c > 30 && pc::random_number() % 15 == 0) c = 0;
    frame = climbing_frame(c, frame);
    figure_step(frame, x, y, true);
  }
  speaker_off();
  copy_page_1_to_0();

  mouse.pointer_x = RESTING_X;
  mouse.pointer_y = RESTING_Y;
  mouse_reset();
  // The driver was reset: no motion is pending, and none may be taken for motion later while
  // the mouse is switched off (it would hold off the menu's idle start).
  mouse_motion.dx = 0;
  mouse_motion.dy = 0;
  program.mouse_present = 0;
}
