/*
 * Turns the entry of a piece into points and bonus credits, raises the level by the clock and
 * paints the results. All of it works on the shared engine state: the level scales the points of
 * an entry, and those points may reach the bonus threshold. The painting functions only read that
 * state, so a change shows at their next call.
 */
#include "engine/scoring.h"

#include <algorithm>
#include <charconv>

#include "common/program_state.h"
#include "display/blocks.h"
#include "display/palette.h"
#include "display/text.h"
#include "engine/catalogue.h"
#include "engine/engine_state.h"
#include "engine/well_geometry.h"
#include "machine/graphics_library.h"
#include "machine/runtime.h"
#include "sound/effects.h"

namespace {

constexpr int16_t BONUS_THRESHOLD_STEP = 1000;
constexpr int32_t LEVEL_PERIOD_SECONDS = 90;
constexpr uint32_t LEVEL_FLASH_MS = 300;
constexpr int CREDIT_SLOTS = 8;
constexpr int16_t CREDIT_SLOTS_X = 480;
constexpr int16_t SINGLE_SLOTS_Y = 170;
constexpr int16_t DOMINO_SLOTS_Y = 220;
constexpr int SINGLE_BLOCK_PATTERN = 0;
constexpr int DOMINO_PATTERN = 1;

void draw_slots(int16_t y, uint8_t credits, int pattern) {
  // All eight slots are painted each time, so spent credits disappear; credits above eight are
  // held but not shown.
  const int full = std::min<int>(credits, CREDIT_SLOTS);
  for (int i = 0; i < CREDIT_SLOTS; ++i)
    draw_block(static_cast<int16_t>(CREDIT_SLOTS_X + 16 * i), y,
               block_pattern(i < full ? pattern : EMPTY_CELL_PATTERN));
}

void add_points(uint16_t points) {
  engine.score += points;
  engine.bonus_points = static_cast<int16_t>(engine.bonus_points + points);  // wraps at 16 bits
}

template <typename Number>
void put_number(int8_t col, int8_t row, Number value, int8_t fg, int8_t bg) {
  char text[8] = {};
  // to_chars writes no terminator, so the last of the eight zeroed bytes is kept out of its reach;
  // up to seven characters fit.
  std::to_chars(text, text + sizeof text - 1, value);
  put_text(col, row, text, fg, bg);
}

}  // namespace

void add_entry_points(int16_t kind) {
  add_points(static_cast<uint16_t>(piece_points[kind] * (engine.level + 1)));
  // Signed 16-bit, as the counters are: once the threshold has passed 32767 it is negative
  // and every entry gives a pair until it is positive again.
  if (engine.bonus_points >= engine.bonus_threshold) {
    // Points past the last full thousand are kept: 3040 against a threshold of 3000 leaves 40, and
    // the next pair needs 4000.
    engine.bonus_points = static_cast<int16_t>(engine.bonus_points % 1000);
    engine.bonus_threshold = static_cast<int16_t>(engine.bonus_threshold + BONUS_THRESHOLD_STEP);
    ++engine.single_credits;
    ++engine.domino_credits;
  }
}

void set_level(int16_t level) { engine.level = level; }

void update_level() {
  const int64_t now = static_cast<int32_t>(pc::time_seconds());
  // A pending start level of 3 makes the first rise wait for more than 360 seconds; it is then
  // zeroed, and later rises wait for more than 90.
  if (now - engine.level_clock <= (engine.pending_start_level + 1) * LEVEL_PERIOD_SECONDS) return;
  if (engine.level >= MAX_LEVEL) return;
  set_level(static_cast<int16_t>(engine.level + 1));
  engine.level_clock = static_cast<int32_t>(now);
  engine.pending_start_level = 0;
  program.blink_enabled = 0;
  // Changing the palette entry relights the empty cells without touching a pixel, so tests for the
  // empty colour still hold.
  gfx::setpalette(EMPTY_COLOUR, EGA_LIGHT_GREY);
  pc::delay_ms(LEVEL_FLASH_MS);
  gfx::setpalette(EMPTY_COLOUR, EGA_DARK_GREY);
  level_up_sound();
  program.blink_enabled = 1;
}

void draw_bonus_credits() {
  draw_slots(SINGLE_SLOTS_Y, engine.single_credits, SINGLE_BLOCK_PATTERN);
  draw_slots(DOMINO_SLOTS_Y, engine.domino_credits, DOMINO_PATTERN);
}

void draw_statistics() {
  // Rows and pieces stand on black bars in the solid fill, which wipe the previous number.
  gfx::setfillstyle(gfx::SOLID_FILL, 0);
  put_number(25, 11, engine.level, 0, 15);
  put_number(14, 19, engine.rows_cleared, 10, 17);
  put_number(14, 20, engine.pieces_played, 10, 17);
}
