#include "menus/mouse.h"

#include <algorithm>

#include "common/bios_calls.h"
#include "common/mouse_calls.h"
#include "display/pages.h"
#include "display/sprites.h"
#include "display/stored_sprites.h"
#include "machine/ports.h"
#include "machine/runtime.h"
#include "menus/long_press.h"
#include "menus/screen_rects.h"

MouseState mouse;

namespace {

constexpr int16_t BACKDROP_BYTES = 6;
constexpr int16_t BACKDROP_LINES = 22;
constexpr int16_t ERASE_LINES = 25;  // the sprite and its shadow
// The area a pointer step refreshes on page 0, around the old and the new place.
constexpr int16_t STEP_BYTES = 10;
constexpr int16_t STEP_LINES = 50;
constexpr int16_t FRAME_PASSES = 2;  // a frame is shown for this many passes plus one
constexpr int16_t PRESSED_FRAME = 2;
// A menu pass while the pointer is drawn: about one display refresh.
constexpr uint32_t POINTER_PASS_MS = 16;

uint8_t pointer_backdrop[saved_rect_size(BACKDROP_BYTES, BACKDROP_LINES)];

int16_t column_of(int16_t x) { return static_cast<int16_t>(x >> 3); }  // toward minus infinity
int16_t add(int16_t a, int16_t b) { return static_cast<int16_t>(a + b); }

}  // namespace

void start_pointer() {
  mouse.prev_x = mouse.pointer_x;
  mouse.prev_y = mouse.pointer_y;
  mouse.pointer_frame = 0;
  mouse.frame_counter = 0;
  mouse.input_seen = pc::input_count();
  mouse.still = true;
}

void move_pointer() {
  mouse.pointer_y = std::clamp<int16_t>(add(mouse.pointer_y, mouse_motion.dy), 0, POINTER_MAX_Y);
  mouse.pointer_x = std::clamp<int16_t>(add(mouse.pointer_x, mouse_motion.dx), 0, POINTER_MAX_X);
}

void draw_pointer() {
  if (++mouse.frame_counter > FRAME_PASSES) {
    mouse.frame_counter = 0;
    mouse.pointer_frame = mouse.pointer_frame == 0 ? 1 : 0;
  }
  const int16_t x = mouse.pointer_x;
  const int16_t y = mouse.pointer_y;
  const uint8_t* frame = pointer_frames[mouse.pointer_frame];
  save_on_screen(column_of(x), y, BACKDROP_BYTES, BACKDROP_LINES, pointer_backdrop, 1);
  shade_sprite(add(x, 6), add(y, 5), frame, 1);
  draw_sprite(add(x, 2), add(y, 2), frame, 1);
  copy_on_screen_1_to_0(add(column_of(mouse.prev_x), -2), add(mouse.prev_y, -10), STEP_BYTES, STEP_LINES);
  copy_on_screen_1_to_0(add(column_of(x), -2), add(y, -10), STEP_BYTES, STEP_LINES);
  restore_on_screen(column_of(x), y, pointer_backdrop, 1);
  // Both coordinates of this place, whichever of them the next motion changes: a place kept
  // by axis would clear a step right and then down only in part.
  mouse.prev_x = x;
  mouse.prev_y = y;
}

void show_pressed_pointer() {
  mouse.pointer_frame = PRESSED_FRAME;
  const int16_t column = column_of(mouse.pointer_x);
  const int16_t y = mouse.pointer_y;
  save_on_screen(column, y, BACKDROP_BYTES, BACKDROP_LINES, pointer_backdrop, 1);
  draw_sprite(add(mouse.pointer_x, 2), add(y, 2), pointer_frames[PRESSED_FRAME], 1);
  copy_on_screen_1_to_0(column, y, BACKDROP_BYTES, BACKDROP_LINES);
  restore_on_screen(column, y, pointer_backdrop, 1);
}

void erase_pointer() {
  copy_on_screen_1_to_0(column_of(mouse.pointer_x), mouse.pointer_y, BACKDROP_BYTES, ERASE_LINES);
}

void pace_pointer_pass() {
  if (mouse.still && pc::input_count() == mouse.input_seen) {
    // This pass and those after it that would draw the same frame again (those left before
    // draw_pointer changes it) are one wait, which input ends.
    const auto same_frame_passes = static_cast<uint32_t>(std::max<int16_t>(FRAME_PASSES - mouse.frame_counter, 0));
    const uint32_t whole = POINTER_PASS_MS * (same_frame_passes + 1);
    const uint32_t waited = pc::delay_ms_unless_input(whole, mouse.input_seen);
    mouse.frame_counter =
        static_cast<int16_t>(mouse.frame_counter + std::min(waited / POINTER_PASS_MS, same_frame_passes));
    mouse.still = waited >= whole;
  } else {
    // Input has come in: more may follow, so passes take their 16 ms until one goes by without.
    pc::delay_ms(POINTER_PASS_MS);
    mouse.still = pc::input_count() == mouse.input_seen;
  }
  mouse.input_seen = pc::input_count();
}

void wait_buttons_released() {
  const uint16_t stamp = read_tick_count();
  while (left_button_down() != 0 || right_button_down() != 0) {
    // The stamp stays: a button still held after the animation starts it again at once.
    if (static_cast<uint16_t>(read_tick_count() - stamp) > LONG_PRESS_TICKS) long_press_animation();
  }
  mouse_reset();
}
