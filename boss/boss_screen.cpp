#include "boss/boss_screen.h"

#include <array>
#include <charconv>
#include <cstring>

#include "boss/text_cells.h"
#include "common/program_exit.h"
#include "common/program_state.h"
#include "display/pages.h"
#include "machine/bios.h"
#include "machine/ega_adapter.h"
#include "machine/runtime.h"
#include "machine/window_title.h"
#include "sound/speaker.h"

namespace {

constexpr const char* UTILITY_NAME = "Vennex Disk Doctor";

// The block map: rows 2-17, columns 2-77, twenty test steps per block.
constexpr int16_t MAP_TOP = 2, MAP_BOTTOM = 17, MAP_LEFT = 2, MAP_RIGHT = 77;
constexpr int16_t MAP_WIDTH = MAP_RIGHT - MAP_LEFT + 1;
constexpr uint16_t STEPS_PER_BLOCK = 20;
constexpr uint32_t LAST_STEP = DISK_TEST_STEPS - 1;
constexpr uint32_t STEPS_PER_SECOND = 25;
constexpr uint32_t STEP_WAIT_MS = 30;

constexpr uint8_t USED_BLOCK = 8, FREE_BLOCK = 177, BAR_FILLED = 219;
constexpr uint8_t CHAR_ENTER = 13, CHAR_ESC = 27;

// The status panel, rows 19 to 24. Line characters: 199 ╟, 196 ─, 194 ┬, 182 ╢, 179 │, 186 ║,
// 200 ╚, 205 ═, 207 ╧, 176 ░; 8 and 177 are the legend's blocks. "\x0c" and "\x0d" turn the
// rest yellow or white. A literal ends after an escape, so that a letter after it cannot be
// read as one more hex digit; the rows keep the lines they are laid out on.
// clang-format off
const char* const PANEL_LINES[6] = {
    "\xc7\xc4\xc4\xc4\xc4\xc4\xc4 \x0c" "Time\x0d \xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc2"
    "\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4 \x0c" "Status\x0d "
    "\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc2"
    "\xc4\xc4\xc4\xc4\xc4\xc4 \x0c" "Legend\x0d \xc4\xc4\xc4\xc4\xc4\xc4\xc4\xb6",
    "\xba  Estimated Time   \xb3 Sector                    Drive \x0c" "C:\x0d \xb3 \x08 - Used block      \xba",
    "\xba \x0c    00:16:12\x0d      \xb3 "
    "\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0"
    "\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0\xb0"
    " \xb3 \xb1 - Unused block    \xba",
    "\xba   Elapsed Time    \xb3              % completed           \xb3 B - Bad block       \xba",
    "\xba \x0c    00:00:00\x0d      \xb3    Press     to stop Disk Test     \xb3 block = 40 sectors  \xba",
    "\xc8\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcf"
    "\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd"
    "\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcf"
    "\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbc",
};
// clang-format on

// Writes a number in decimal from (column, row), yellow on blue.
void write_number(int16_t column, int16_t row, uint32_t value) {
  std::array<char, 12> digits{};
  std::to_chars(digits.data(), digits.data() + digits.size() - 1, value);
  write_text_cells(column, row, digits.data(), TEXT_YELLOW, TEXT_BLUE);
}

void set_attribute(int16_t column, int16_t row, uint8_t attribute) {
  pc::text_memory()[(row * pc::TEXT_COLUMNS + column) * 2 + 1] = attribute;
}

// A row of `count` equal characters.
void write_repeated(int16_t column, int16_t row, uint8_t character, int16_t count, uint8_t attribute) {
  for (int16_t i = 0; i < count; ++i) put_text_cell(static_cast<int16_t>(column + i), row, character, attribute);
}

void draw_buttons(bool continue_selected) {
  // clang-format off
  write_text_cells(26, 13, " \x0c" "C\x0d" "ontinue ", TEXT_WHITE, continue_selected ? TEXT_BLACK : TEXT_CYAN);
  write_text_cells(37, 13, " \x0c" "D\x0d" "on't Continue ", TEXT_WHITE, continue_selected ? TEXT_CYAN : TEXT_BLACK);
  // clang-format on
}

// The surface test, block by block. Returns when the player chooses to go back to the game; at
// the end of the map it shows the Finished dialog, which ends the program.
void run_disk_test() {
  for (int16_t row = MAP_TOP; row <= MAP_BOTTOM; ++row) {
    for (int16_t column = MAP_LEFT; column <= MAP_RIGHT; ++column) {
      set_attribute(column, row, text_attribute(TEXT_YELLOW, TEXT_BLUE));
      const auto block = static_cast<uint16_t>((row - MAP_TOP) * MAP_WIDTH + (column - MAP_LEFT));
      for (uint16_t k = 0; k < STEPS_PER_BLOCK; ++k) {
        draw_disk_test_step(static_cast<uint16_t>(block * STEPS_PER_BLOCK + k));
        pc::delay_ms(STEP_WAIT_MS);
        if (!pc::bios_key_waiting()) continue;
        // Any key but Esc is dropped.
        if ((pc::bios_read_key() & 0xFF) == CHAR_ESC && ask_interrupted() == 1) return;
      }
    }
  }
  show_finished();
}

}  // namespace

void draw_disk_test_screen() {
  fill_box_with_shadow(0, 0, 79, 24, TEXT_WHITE, TEXT_BLUE);
  draw_double_frame(0, 0, 79, 24, TEXT_WHITE, TEXT_BLUE);
  write_text_cell_lines(0, 19, PANEL_LINES, 6, TEXT_WHITE, TEXT_BLUE);
  write_text_cells(30, 0, " Vennex Disk Doctor ", TEXT_BLACK, TEXT_CYAN);
  const uint8_t map = text_attribute(TEXT_WHITE, TEXT_BLUE);
  for (int16_t row = MAP_TOP; row <= MAP_BOTTOM; ++row) write_repeated(MAP_LEFT, row, USED_BLOCK, MAP_WIDTH, map);
  // clang-format off
  write_text_cells(22, 9, "BBB\x08\x08\x08\x08\x08\x08\x08" "BBBBBB", TEXT_WHITE, TEXT_BLUE);
  // clang-format on
  write_repeated(54, MAP_BOTTOM, FREE_BLOCK, 24, map);
  write_text_cells(31, 23, "Esc", TEXT_BLACK, TEXT_CYAN);
}

void draw_disk_test_step(uint16_t n) {
  const uint32_t percent = uint32_t{n} * 100 / LAST_STEP;
  const uint32_t seconds_total = n / STEPS_PER_SECOND;
  const uint32_t minutes = seconds_total / 60;
  const uint32_t seconds = seconds_total % 60;
  const uint8_t yellow = text_attribute(TEXT_YELLOW, TEXT_BLUE);
  put_text_cell(static_cast<int16_t>(22 + percent / 3), 21, BAR_FILLED, text_attribute(TEXT_WHITE, TEXT_BLUE));
  put_text_cell(12, 23, static_cast<uint8_t>('0' + seconds / 10), yellow);
  put_text_cell(13, 23, static_cast<uint8_t>('0' + seconds % 10), yellow);
  // Below ten minutes the template's leading 0 in column 9 stays.
  write_number(minutes < 10 ? 10 : 9, 23, minutes);
  write_number(29, 20, n);
  write_number(32, 22, percent);
}

int16_t ask_interrupted() {
  constexpr int16_t LEFT = 20, TOP = 8, WIDTH = 40, HEIGHT = 9;  // the dialog and its shadow
  std::array<uint8_t, WIDTH * HEIGHT * 2> saved{};
  uint8_t* const text = pc::text_memory();
  for (int16_t r = 0; r < HEIGHT; ++r)
    std::memcpy(&saved[r * WIDTH * 2], text + ((TOP + r) * pc::TEXT_COLUMNS + LEFT) * 2, WIDTH * 2);

  fill_box_with_shadow(21, 9, 57, 15, TEXT_WHITE, TEXT_CYAN);
  draw_double_frame(24, 10, 54, 14, TEXT_WHITE, TEXT_CYAN);
  write_text_cells(30, 11, "Interrupted by user", TEXT_WHITE, TEXT_CYAN);
  bool continue_selected = true;
  for (;;) {
    draw_buttons(continue_selected);
    switch (static_cast<uint8_t>(pc::bios_read_key() & 0xFF)) {
      case CHAR_ENTER:
        if (continue_selected) return 1;
        shutdown_program();
      case CHAR_ESC:
        for (int16_t r = 0; r < HEIGHT; ++r)
          std::memcpy(text + ((TOP + r) * pc::TEXT_COLUMNS + LEFT) * 2, &saved[r * WIDTH * 2], WIDTH * 2);
        return 0;
      case 'C':
      case 'c': return 1;
      case 'D':
      case 'd': shutdown_program();
      default: continue_selected = !continue_selected; break;  // Tab and the arrows among them
    }
  }
}

void show_finished() {
  fill_box_with_shadow(29, 8, 50, 17, TEXT_WHITE, TEXT_CYAN);
  draw_double_frame(32, 9, 47, 16, TEXT_WHITE, TEXT_CYAN);
  write_text_cells(36, 11, "Finished", TEXT_WHITE, TEXT_CYAN);
  write_text_cells(38, 14, " Ok ", TEXT_WHITE, TEXT_BLACK);
  pc::bios_read_key();
  shutdown_program();
}

void show_boss_screen() {
  const uint8_t saved_blink = program.blink_enabled;
  program.blink_enabled = 0;
  uint8_t* const store_a = program.page_store_a.get();
  uint8_t* const store_b = program.page_store_b.get();
  if (store_a == nullptr || store_b == nullptr) {
    program.blink_enabled = saved_blink;
    return;
  }
  // As a boss key should: no tone goes on sounding behind the disguise, and none resumes.
  speaker_off();
  pc::set_window_title(UTILITY_NAME);
  save_page(store_a, store_b, 0);
  pc::bios_set_video_mode(pc::VIDEO_MODE_TEXT);
  draw_disk_test_screen();

  run_disk_test();

  // The mode set clears both pages and loads the standard palette, the game's own.
  pc::bios_set_video_mode(pc::VIDEO_MODE_EGA_HIGH);
  pc::bios_select_display_page(1);
  restore_page(store_a, store_b, 0);
  pc::bios_select_display_page(0);
  pc::set_window_title(nullptr);
  program.blink_enabled = saved_blink;
}
