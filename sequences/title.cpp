#include "sequences/title.h"

#include <iterator>

#include "common/mouse_calls.h"
#include "common/program_state.h"
#include "display/pages.h"
#include "display/pictures.h"
#include "display/sprites.h"
#include "display/stored_pictures.h"
#include "display/stored_sprites.h"
#include "display/text.h"
#include "machine/bios.h"
#include "machine/graphics_library.h"
#include "machine/runtime.h"
#include "sequences/pace.h"
#include "sequences/ticker_text.h"

// Sun 1, 2, 3, 2: it glows up and down; the heart swells from its smallest to its largest and
// back. The first frame drawn uses entry 1.
const std::array<const uint8_t*, TITLE_FRAME_PERIOD> sun_frames = {sun_sprites[0], sun_sprites[1], sun_sprites[2],
                                                                   sun_sprites[1]};
const std::array<const uint8_t*, TITLE_FRAME_PERIOD> heart_frames = {heart_sprites[0], heart_sprites[1],
                                                                     heart_sprites[2], heart_sprites[1]};

namespace {

constexpr int16_t TICKER_LINE_Y = 330;
constexpr uint8_t TICKER_COLOUR = 14;       // yellow
constexpr uint8_t WITHOUT_BACKGROUND = 16;  // glyphs alone over the scene
constexpr int16_t EMBLEM_X = 8, EMBLEM_Y = 320;
constexpr int16_t HEART_X = 210, HEART_Y = 147;  // over the gap in the sign's lettering

constexpr uint32_t DRIP_PAUSE_MS = 60;

}  // namespace

bool fill_ticker_line(TickerLine& line, std::span<const uint8_t> text, uint32_t offset) {
  line[0] = ' ';
  for (uint32_t i = 1; i < TICKER_LINE_BYTES - 1; ++i) {
    // Worked out in 64 bits so that no offset wraps round to the text's start; once below the
    // text's size it is an index of the text on every target.
    const uint64_t at = uint64_t{offset} + i;
    line[i] = at < text.size() ? static_cast<char>(static_cast<uint8_t>(~text[static_cast<size_t>(at)])) : '\0';
  }
  line[TICKER_LINE_BYTES - 1] = '\0';
  return line[2] != '\0';
}

void run_title_sequence() { run_title_sequence(ticker_text); }

void run_title_sequence(std::span<const uint8_t> text) {
  uint8_t* const store_a = program.page_store_a.get();
  uint8_t* const store_b = program.page_store_b.get();
  const bool stored = store_a != nullptr && store_b != nullptr;
  const bool with_mouse = program.mouse_present != 0;
  auto clicked = [with_mouse] { return with_mouse && left_button_down() != 0; };

  draw_packed_image(intro_image, 1);
  if (stored) save_page(store_a, store_b, 1);

  TickerLine line{};
  uint32_t offset = 0;
  int k = 0;
  uint8_t page = 0;
  pace::Steps frames(pace::TITLE_FRAME);
  for (;;) {
    if (pc::bios_key_waiting()) {
      pc::bios_read_key();
      return;
    }
    if (clicked()) return;
    if (!fill_ticker_line(line, text, offset)) return;
    if (clicked()) return;
    ++offset;
    k = (k + 1) % TITLE_FRAME_PERIOD;
    page = static_cast<uint8_t>(1 - page);  // the hidden page: 1 first, then 0, and so on

    if (stored) restore_page(store_a, store_b, page);
    else draw_packed_image(intro_image, page);
    if (clicked()) return;
    draw_text_at(0, TICKER_LINE_Y, line.data(), TICKER_COLOUR, WITHOUT_BACKGROUND, page);
    draw_sprite(EMBLEM_X, EMBLEM_Y, small_emblem, page);
    draw_sprite(0, 0, sun_frames[k], page);
    draw_sprite(HEART_X, HEART_Y, heart_frames[k], page);
    if (clicked()) return;
    pc::bios_select_display_page(page);  // the video BIOS display-page service
    // The frame stays up for as long as the next one took to draw on the PC.
    frames.wait_for_next_or_input(with_mouse);
  }
}

void play_drip_animation(void (*between_pictures)()) {
  const uint8_t blink = program.blink_enabled;
  for (size_t i = 0; i < std::size(drip_pictures); ++i) {
    // putimage writes the planes one by one: the blink's palette change must not come between.
    program.blink_enabled = 0;
    gfx::putimage(DRIP_X, DRIP_Y, drip_pictures[i], gfx::COPY_PUT);
    program.blink_enabled = blink;
    if (i + 1 < std::size(drip_pictures)) {
      between_pictures();
      pc::delay_ms(DRIP_PAUSE_MS);
    }
  }
  // Page 1 takes the pipe back as the last picture left it on the screen.
  copy_rect_0_to_1(37, 18, 4, 20);
  program.blink_enabled = blink;
}
