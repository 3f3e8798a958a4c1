/*
 * Edits the name in a blank-padded buffer of its own, in a loop that polls mouse and keyboard. The
 * letter count n is at once the next place to write, the cursor's offset and the test for an empty
 * entry. Only take_name touches the player's name, so Esc leaves it alone.
 */
#include "menus/name_entry.h"

#include <cstring>

#include "common/mouse_calls.h"
#include "common/program_state.h"
#include "display/text.h"
#include "machine/bios.h"
#include "menus/mouse.h"
#include "menus/option_windows.h"
#include "records/records_state.h"

namespace {

constexpr int NAME_LETTERS = 8;
constexpr int8_t FIELD_COLUMN = 35;
constexpr int8_t FIELD_ROW = 12;
// Glyphs F0h and F1h of the font draw the two-cell cursor; the blank erases one a cell further
// right after a Backspace.
constexpr char NAME_CURSOR[] = {'\xF0', '\xF1', ' ', '\0'};

constexpr int8_t KEY_CHAR_ENTER = 13;
constexpr int8_t KEY_CHAR_ESC = 27;
constexpr int8_t KEY_CHAR_BACKSPACE = 8;

char name_edit_buffer[NAME_LETTERS + 1];

void draw_field(int n) {
  put_text(FIELD_COLUMN, FIELD_ROW, name_edit_buffer, 14, 8);
  put_text(static_cast<int8_t>(FIELD_COLUMN + n), FIELD_ROW, NAME_CURSOR, 15, 8);
}

void take_name(int n) {
  if (n > 0) std::memcpy(records.player_name, name_edit_buffer, NAME_LETTERS + 1);
}

}  // namespace

char name_character(int8_t c, int n) {
  // c is signed, so codes from 80h up are negative and fail the first test.
  if (c <= 0x40 || c >= 0x7B || n >= NAME_LETTERS) return 0;
  if (n == 0 && c > 0x5F) c = static_cast<int8_t>(c - 0x20);
  if (n > 0 && c < 0x5C) c = static_cast<int8_t>(c + 0x20);
  return static_cast<char>(c);
}

void enter_player_name() {
  std::memset(name_edit_buffer, ' ', NAME_LETTERS);
  name_edit_buffer[NAME_LETTERS] = 0;
  int n = 0;
  open_window(NAME_CAPTION);
  draw_field(n);
  for (;;) {
    if (program.mouse_present && left_button_down() == 1) {
      // A click anywhere confirms.
      take_name(n);
      // The window is still open here, so a long hold cannot start the long-press animation, and
      // the menu does not take the same press for a click of its own.
      wait_buttons_released();
      close_window(NAME_CAPTION);
      return;
    }
    if (!pc::bios_key_waiting()) continue;
    const auto c = static_cast<int8_t>(pc::bios_read_key() & 0xFF);
    if (c == KEY_CHAR_ENTER) {
      take_name(n);
      close_window(NAME_CAPTION);
      return;
    }
    if (c == KEY_CHAR_ESC) {
      close_window(NAME_CAPTION);
      return;
    }
    if (const char accepted = name_character(c, n); accepted != 0) {
      name_edit_buffer[n++] = accepted;
    } else if (c == KEY_CHAR_BACKSPACE && n > 0) {
      // The blank keeps the buffer padded to eight characters, which draw_field shows and
      // take_name copies whole.
      name_edit_buffer[--n] = ' ';
    }
    draw_field(n);
  }
}
