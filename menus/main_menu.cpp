#include "menus/main_menu.h"

#include "boss/boss_screen.h"
#include "common/bios_calls.h"
#include "common/key_codes.h"
#include "common/mouse_calls.h"
#include "common/program_exit.h"
#include "common/program_state.h"
#include "display/pages.h"
#include "display/palette.h"
#include "display/text.h"
#include "engine/engine_state.h"
#include "machine/bios.h"
#include "machine/graphics_library.h"
#include "machine/runtime.h"
#include "menus/mouse.h"
#include "menus/name_entry.h"
#include "menus/option_windows.h"
#include "records/documents.h"
#include "sound/sound_state.h"

namespace {

// The order is shared with menu_item_registers and the window's hot letters, which are indexed by
// these values; moving an item here means moving it there too.
enum MenuItem : int16_t { PLAY = 0, LEVEL, HEIGHT, SOUND, NAME, DOCUMENTS, DEMO, EXIT };

constexpr uint32_t AFTER_NAME_MS = 200;

// The test area over the pointer sprite: 10 rows 3 lines apart, 17 columns 3 pixels apart.
constexpr int HIT_ROWS = 10;
constexpr int HIT_COLUMNS = 17;
constexpr int HIT_STEP = 3;

// The item painted in a colour, or -1 for the wall's own colours.
int16_t item_of_colour(unsigned colour) {
  for (int16_t i = 0; i < MENU_ITEM_COUNT; ++i)
    if (menu_item_registers[i] == colour) return i;
  return -1;
}

void light(int16_t item, uint8_t value) { gfx::setpalette(menu_item_registers[item], value); }

// Moves the light from one word to another.
void relight(int16_t from, int16_t to) {
  if (from == to) return;
  light(from, MENU_NORMAL);
  light(to, MENU_HIGHLIGHT);
}

void discard_motion() {
  read_mouse_motion();
  read_mouse_motion();
}

int16_t chosen(int16_t item) {
  // The next main_menu_select starts with this item lit, also when the idle timeout chose it.
  menus.dialog_windows[MAIN_MENU_WINDOW].current = item;
  return item;
}

// An option dialog: the caption window, its picker opened on the option's last confirmed choice,
// then the menu put back. A confirmed choice becomes the option; Esc leaves it as it was.
void option_dialog(int16_t caption, int16_t picker, int16_t& option) {
  menus.dialog_windows[static_cast<size_t>(picker)].current = option;
  open_window(caption);
  option = open_and_pick(picker);
  close_window(caption);
}

}  // namespace

int16_t run_main_menu() {
  for (;;) {
    switch (main_menu_select()) {
      case PLAY: return 0;
      case LEVEL: option_dialog(LEVEL_CAPTION, LEVEL_PICKER, menus.options.start_level); break;
      case HEIGHT: option_dialog(HEIGHT_CAPTION, HEIGHT_PICKER, menus.options.rubble_height); break;
      case SOUND:
        // Left with Esc too, the speaker follows the window's choice, whatever the sound key did.
        option_dialog(SOUND_CAPTION, SOUND_PICKER, menus.options.sound_choice);
        sound.sound_on = menus.options.sound_choice == 0 ? 1 : 0;
        break;
      case NAME:
        enter_player_name();
        pc::delay_ms(AFTER_NAME_MS);
        break;
      case DOCUMENTS:
        open_window(DOCUMENTS_CAPTION);
        // Leaving the window with Esc or the right button writes nothing, whatever its choice.
        if (open_and_pick(DOCUMENTS_PICKER) == 0 && menus.pick_left == 0) export_documents();
        close_window(DOCUMENTS_CAPTION);
        break;
      case DEMO: return 1;
      case EXIT: shutdown_program();
      default: break;
    }
  }
}

int16_t main_menu_select() {
  int16_t choice = menus.dialog_windows[MAIN_MENU_WINDOW].current;
  start_pointer();
  if (program.mouse_present) discard_motion();
  set_palette_register(menu_item_registers[choice], MENU_HIGHLIGHT);
  uint16_t stamp = read_tick_count();
  for (;;) {
    if (static_cast<uint16_t>(read_tick_count() - stamp) > MENU_IDLE_TICKS) return chosen(DEMO);
    if (program.mouse_present) read_mouse_motion();
    if (program.mouse_present && left_button_down() == 1) {
      show_pressed_pointer();
      const int16_t old = choice;
      // The word is found before the wait, so a long press over it selects it afterwards.
      const int16_t hit = menu_item_at_pointer();
      wait_buttons_released();
      if (hit != -1) {
        relight(old, hit);
        erase_pointer();
        return chosen(hit);
      }
    }
    if (mouse_motion.dy != 0) stamp = read_tick_count();
    if (mouse_motion.dx != 0) stamp = read_tick_count();
    move_pointer();
    if (program.mouse_present) {
      pace_pointer_pass();
      draw_pointer();
    }
    if (!pc::bios_key_waiting()) continue;
    const int16_t old = choice;
    stamp = read_tick_count();
    const uint16_t key = pc::bios_read_key();
    const char c = static_cast<char>(key & 0xFF);
    if (c != 0) {
      const int16_t p = find_hot_letter(menus.dialog_windows[MAIN_MENU_WINDOW].hot_letters, fold_to_lower(c));
      if (p > 0) {
        choice = static_cast<int16_t>(p - 1);
        relight(old, choice);
        erase_pointer();
        return chosen(choice);
      }
    }
    switch (key) {
      case KEY_UP:
      case KEY_KEYPAD_8: --choice; break;
      case KEY_DOWN:
      case KEY_KEYPAD_2: ++choice; break;
      case KEY_ENTER:
      case KEY_SPACE: erase_pointer(); return chosen(choice);
      case KEY_ESC:
        erase_pointer();
        show_boss_screen();
        // The time behind the boss screen is no idle time of the menu's.
        stamp = read_tick_count();
        if (program.mouse_present) discard_motion();
        set_palette(palette_menu);
        set_palette_register(menu_item_registers[choice], MENU_HIGHLIGHT);
        copy_page_0_to_1();
        break;
      case KEY_ALT_Q: shutdown_program();
      default: break;
    }
    if (choice == MENU_ITEM_COUNT) choice = 0;
    if (choice < 0) choice = MENU_ITEM_COUNT - 1;
    relight(old, choice);
  }
}

int16_t menu_item_at_pointer() {
  // The first pixel in one of the eight word colours decides; the pointer's own colours are
  // none of them, so the test sees the words through it.
  gfx::setactivepage(0);
  for (int row = 0; row < HIT_ROWS; ++row) {
    for (int column = 0; column < HIT_COLUMNS; ++column) {
      // Samples start at the pointer position and reach 48 pixels right and 27 lines down. Rows
      // are read from the top, so the upper word wins when the area touches two.
      const unsigned colour = gfx::getpixel(mouse.pointer_x + HIT_STEP * column, mouse.pointer_y + HIT_STEP * row);
      const int16_t item = item_of_colour(colour);
      if (item != -1) return item;
    }
  }
  return -1;
}

char ask_play_again() {
  static constexpr const char* LINES[] = {" New generation", "    choise is", " ", "  Z E L M O T", " ", "     (Y/N)?"};
  copy_page_0_to_1();
  // The graphics library and the block and text drawing each have their own target page. Both are
  // sent to page 1, where the box is composed out of sight, and both must return to page 0
  // afterwards.
  gfx::setactivepage(1);
  display.draw_page = 1;
  draw_box(31, 9, 48, 16, 15, 8, 5);
  put_text_lines(32, 10, LINES, 6, 14, 8, 5);
  display.draw_page = 0;
  gfx::setactivepage(0);
  copy_rect_1_to_0(31, 98, 49, 252);
  for (;;) {
    const int c = pc::getch();
    // The letter is returned in the case it was typed, so the caller has to accept both; other
    // keys are ignored.
    if (c == 'y' || c == 'Y' || c == 'n' || c == 'N') return static_cast<char>(c);
  }
}
