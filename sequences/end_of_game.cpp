#include "sequences/end_of_game.h"

#include "common/bios_calls.h"
#include "display/pages.h"
#include "display/sprites.h"
#include "display/stored_sprites.h"
#include "engine/well.h"
#include "machine/graphics_library.h"
#include "machine/runtime.h"
#include "sequences/darken_band.h"
#include "sequences/pace.h"
#include "sound/effects.h"
#include "sound/sound_state.h"
#include "sound/speaker.h"

// The drop falls and swells, hatches, the imp grows, waves, turns over and dives (the rim of
// the well hides it), and the splash rises and spreads.
const std::array<GameOverStep, GAME_OVER_FRAME_COUNT> game_over_frames = {{
    {{drop_sprite, 0, 0}, 200, 0, false},
    {{larger_drop_sprite, 0, 0}, 200, 0, false},
    {{larger_drop_sprite, 0, 10}, 300, 0, false},
    {{imp_hatching, -4, -1}, 300, 0, false},
    {{imp_standing, -20, -20}, 300, 0, false},
    {{imp_standing, -20, -20}, 300, 500, false},
    {{imp_waving, -20, -25}, 300, 0, false},
    {{imp_upside_down, -20, -25}, 200, 0, false},
    {{imp_upside_down, -20, 0}, 200, 0, false},
    {{small_splash, -10, 10}, 200, 0, true},
    {{small_splash, -10, 0}, 100, 0, false},
    {{wide_splash, -22, 0}, 100, 0, false},
    {{wide_splash, -22, 10}, 100, 0, false},
}};

// Out of the dark well, up on its feet, a grin (three times), and down again behind the rim.
const std::array<FigureFrame, IMP_CLIMB_FRAME_COUNT> imp_climb_frames = {{
    {imp_climbing_a, -10, 0},
    {imp_climbing_b, -5, -10},
    {imp_climbing_a, 0, -25},
    {imp_climbing_b, 5, -20},
    {imp_getting_up, 10, -20},
    {imp_standing, 10, -20},
    {imp_grinning_c, 10, -20},
    {imp_grinning_d, 10, -20},
    {imp_grinning_c, 10, -20},
    {imp_grinning_d, 10, -20},
    {imp_grinning_c, 10, -20},
    {imp_grinning_d, 10, -20},
    {imp_grinning_c, 10, -10},
    {imp_grinning_d, 10, 0},
    {imp_grinning_c, 10, 10},
    {imp_grinning_d, 10, 20},
}};

namespace {

// The darkening: one line (287) as band 41, then bands of 7 lines from 40 up to 7 (line 49).
constexpr int16_t BAND_LINES = 7;
constexpr int16_t FIRST_FULL_BAND = 40;
constexpr int16_t LAST_BAND = 7;

constexpr int IMP_CLIMB_WAITS = 16;
constexpr uint32_t IMP_CLIMB_WAIT_MS = 15;
constexpr int IMP_RUMBLE_FROM_FRAME = 7;
constexpr int IMP_LANDS_AFTER_FRAME = 4;

}  // namespace

void play_game_over_sequence() {
  copy_page_0_to_1();
  for (const GameOverStep& step : game_over_frames) {
    play_figure_frame(step.frame);
    pc::delay_ms(step.wait_ms);
    if (step.extra_wait_ms) pc::delay_ms(step.extra_wait_ms);
    if (step.noise) game_over_noise();
  }
  copy_page_1_to_0();
  flush_keyboard();
}

void play_imp_climb() {
  for (int i = 0; i < IMP_CLIMB_FRAME_COUNT; ++i) {
    play_figure_frame(imp_climb_frames[i]);
    for (int j = 0; j < IMP_CLIMB_WAITS; ++j) {
      pc::delay_ms(IMP_CLIMB_WAIT_MS);
      speaker_off();
      // A low rumble of 6 to 25 Hz (the speaker stays silent for the counts below 19 Hz).
      if (i >= IMP_RUMBLE_FROM_FRAME && sound.sound_on)
        speaker_tone(static_cast<uint16_t>(pc::random_number() % 20 + 6));
    }
    if (i == IMP_LANDS_AFTER_FRAME) landing_sound();
  }
  copy_page_1_to_0();
  speaker_off();
  flush_keyboard();
}

void play_new_game_transition() {
  sound.end_noise_on = 1;
  display.draw_page = 0;
  darken_band(WELL_BYTE_COLUMN, FIRST_FULL_BAND + 1, WELL_BYTES, 1);
  pace::pause_for(pace::SHADE_LINE);
  for (int16_t band = FIRST_FULL_BAND; band >= LAST_BAND; --band) {
    darken_band(WELL_BYTE_COLUMN, band, WELL_BYTES, BAND_LINES);
    pace::pause_for(BAND_LINES * pace::SHADE_LINE);
  }
  copy_page_0_to_1();
  play_imp_climb();
  sound.end_noise_on = 0;

  gfx::setactivepage(1);
  draw_empty_well();
  // The darkened well goes to page 1's top-left corner, free until the next game redraws it.
  move_rect_0_to_1(WELL_BYTE_COLUMN, WELL_TOP_LINE, WELL_BYTES, WELL_LINES, 0, 0);
  // The fresh well slides in from the top while the old one is pushed out at the bottom. The
  // last step brings the whole fresh well, so that no line of the old one is left behind.
  pace::Steps wipe(pace::WIPE_STEP);
  for (int16_t i = 1; i <= WELL_LINES; ++i) {
    copy_rect_1_to_0(WELL_BYTE_COLUMN, WELL_TOP_LINE, WELL_BYTES, i);
    if (i < WELL_LINES)
      move_rect_1_to_0(0, 0, WELL_BYTES, static_cast<int16_t>(WELL_LINES - i), WELL_BYTE_COLUMN,
                       static_cast<int16_t>(WELL_TOP_LINE + i));
    wipe.wait_for_next();
  }
  gfx::setactivepage(0);
  // The whole fresh well is seen while the PC decoded the menu picture that replaces it.
  pace::pause_for(pace::PACKED_PICTURE);
}
