/*
 * Defines the menu's windows, draws them and runs the choice within a picker. A dialog opens a
 * framed caption, which saves the screen beneath it, then a picker on top; drawing the picker
 * fills the hit map that turns clicks into items. The picker's loop changes page 0 and keeps page
 * 1 as a copy without the pointer, from which the pointer's traces are repaired. Closing the
 * caption puts the saved screen back and so removes both. There is a single backdrop buffer, so
 * one framed window must be closed before another opens.
 */
#include "menus/option_windows.h"

#include <cstring>

#include "common/key_codes.h"
#include "common/mouse_calls.h"
#include "common/program_exit.h"
#include "common/program_state.h"
#include "display/pages.h"
#include "display/text.h"
#include "machine/bios.h"
#include "menus/mouse.h"

MenusState menus;

namespace {

// Item texts, blanks included.
constexpr const char* SOUND_ITEMS[] = {" On  ", " oFf "};
// The blank items only add height: with its top at 10 this caption fills rows 11 to 13, and the
// sound picker draws its items in row 13.
constexpr const char* SOUND_CAPTION_ITEMS[] = {"    Sound:   ", " ", " "};
constexpr const char* HEIGHT_ITEMS[] = {" 0 ", " 1 ", " 2 ", " 3 ", " 4 ", " 5 "};
constexpr const char* HEIGHT_CAPTION_ITEMS[] = {"         Hight:        ", " ", " "};
constexpr const char* LEVEL_ITEMS[] = {" 0 ", " 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 ", " 9 "};
constexpr const char* LEVEL_CAPTION_ITEMS[] = {"             Start Level:              ", " ", " "};
constexpr const char* DOCUMENTS_CAPTION_ITEMS[] = {" Generate Documentation? ", "   ( See Dorvak.doc )    ", " ", " "};
constexpr const char* DOCUMENTS_ITEMS[] = {" Yes ", " No "};
constexpr const char* NAME_CAPTION_ITEMS[] = {"  Your Name?  ", " ", " "};
constexpr const char* NO_TEXTS[] = {""};

constexpr int16_t ITEM_LINES = TEXT_CELL_HEIGHT;
// Keys from here upward (the keypad and the keys beyond it) are never hot letters in a picker,
// so that the keypad's digits act only as arrows.
constexpr uint16_t FIRST_KEYPAD_CODE = 0x4650;

int16_t s16(int v) { return static_cast<int16_t>(v); }
int8_t s8(int v) { return static_cast<int8_t>(v); }

// Text column and row of item i.
int16_t item_column(const DialogWindow& w, int16_t i) {
  // Side by side, items stand one blank cell apart: in the level picker (left 14, items 3 wide)
  // item 4 starts at column 14 + 2 + 4 * 4 = 32.
  return w.vertical ? s16(w.left + 2) : s16(w.left + 2 + i * (w.item_width + 1));
}
int16_t item_row(const DialogWindow& w, int16_t i) { return w.vertical ? s16(w.top + 1 + i) : s16(w.top + 1); }

void draw_item(const DialogWindow& w, int16_t i, bool highlighted) {
  put_text(s8(item_column(w, i)), s8(item_row(w, i)), w.items[i], s8(highlighted ? w.highlight_colour : w.text_colour),
           s8(highlighted ? w.highlight_background : w.text_background));
}

// The item's cells, as drawn on page 0, onto page 1 too, which the pointer drawing keeps clean.
void copy_item_to_page_1(const DialogWindow& w, int16_t i) {
  copy_rect_0_to_1(item_column(w, i), s16(ITEM_LINES * item_row(w, i)), s16(static_cast<int>(std::strlen(w.items[i]))),
                   ITEM_LINES);
}

// The screen rectangle beneath a framed window and its shadow, in byte columns and lines.
int16_t backdrop_width(const DialogWindow& w) { return s16(w.right - w.left + 3); }
// For a window from row 10 to row 14 this is six rows: five of the box and one for the shadow.
int16_t backdrop_lines(const DialogWindow& w) { return s16(TEXT_CELL_HEIGHT * (w.bottom - w.top + 2)); }

// Holds the palette blink off while the screen beneath a window is saved or put back.
class BlinkHeld {
 public:
  // The earlier value is kept rather than assumed to be 1, so a blink that was already off stays
  // off afterwards.
  BlinkHeld() : saved_(program.blink_enabled) { program.blink_enabled = 0; }
  ~BlinkHeld() { program.blink_enabled = saved_; }
  // A copy's destructor would write the flag back while the original still holds the blink off.
  BlinkHeld(const BlinkHeld&) = delete;
  BlinkHeld& operator=(const BlinkHeld&) = delete;

 private:
  uint8_t saved_;
};

// What the picker's loop does next: go on, return the working choice, or return the choice it was
// entered with.
enum class Step { none, confirm, leave };

// What a key does to the working choice of a picker.
Step apply_key(const DialogWindow& w, uint16_t key, int16_t& choice) {
  const char c = static_cast<char>(key & 0xFF);
  if (c != 0 && key < FIRST_KEYPAD_CODE) {
    const int16_t p = find_hot_letter(w.hot_letters, fold_to_lower(c));
    // Positions count from 1, so 'f' in "of" gives 2 and selects item 1, Off. A hot letter
    // confirms at once, without Enter.
    if (p > 0) {
      choice = s16(p - 1);
      return Step::confirm;
    }
  }
  switch (key) {
    case KEY_UP:
    case KEY_KEYPAD_8:
      if (w.vertical) --choice;
      break;
    case KEY_DOWN:
    case KEY_KEYPAD_2:
      if (w.vertical) ++choice;
      break;
    case KEY_LEFT:
    case KEY_KEYPAD_4:
      if (!w.vertical) --choice;
      break;
    case KEY_RIGHT:
    case KEY_KEYPAD_6:
      if (!w.vertical) ++choice;
      break;
    case KEY_ENTER:
    case KEY_SPACE: return Step::confirm;
    case KEY_ESC: return Step::leave;
    case KEY_ALT_Q: shutdown_program();
    default: break;
  }
  // A key moves the choice by one at most, so one test at each end is enough: among the six
  // heights, 6 becomes 0 and -1 becomes 5. Arrows across the window's direction change nothing.
  if (choice >= w.count) choice = 0;
  if (choice < 0) choice = s16(w.count - 1);
  return Step::none;
}

}  // namespace

void define_window(int16_t index, const WindowDefinition& d) {
  DialogWindow& w = menus.dialog_windows[static_cast<size_t>(index)];
  w.left = d.left;
  w.top = d.top;
  w.items = d.items;
  w.text_colour = d.text.foreground;
  w.text_background = d.text.background;
  w.hot_letters = d.hot_letters;
  w.count = d.count;
  w.highlight_colour = d.highlight.foreground;
  w.highlight_background = d.highlight.background;
  w.framed = d.framed;
  w.frame_colour = d.frame.foreground;
  w.fill_colour = d.frame.background;
  w.vertical = d.vertical;
  // Only the first text is measured, so it must be the widest of its window, as " Yes " is before
  // " No "; a wider one further on would run into its neighbour or the frame.
  w.item_width = s16(static_cast<int>(std::strlen(d.items[0])));
  if (d.vertical) {
    w.right = s16(d.left + w.item_width + 3);
    w.bottom = s16(d.top + d.count + 1);
  } else {
    // The documents picker, left 33 with two items 5 wide, gets 33 + 6 * 2 + 2 = 47.
    w.right = s16(d.left + (w.item_width + 1) * d.count + 2);
    w.bottom = s16(d.top + 2);
  }
  // Defining a window again forgets its choice and its saved backdrop, so it must not happen while
  // the window is open.
  w.current = 0;
  w.backdrop_saved = 0;
}

// clang-format off
void define_all_windows() {
  // The count of 8 goes with a single text, so this entry must not be drawn with open_window or
  // draw_window_items; the main menu uses its hot letters and current choice.
  define_window(MAIN_MENU_WINDOW, {.left = 31, .top = 8, .items = NO_TEXTS, .count = 8, .hot_letters = "plhsncde",
                                   .text = {14, 3}, .framed = true, .frame = {15, 3}, .vertical = true});
  define_window(SOUND_PICKER, {.left = 32, .top = 12, .items = SOUND_ITEMS, .count = 2, .hot_letters = "of",
                               .text = {15, 4}, .frame = {15, 4}});
  define_window(SOUND_CAPTION, {.left = 31, .top = 10, .items = SOUND_CAPTION_ITEMS, .count = 3,
                                .text = {14, 4}, .framed = true, .frame = {15, 4}, .vertical = true});
  define_window(HEIGHT_PICKER, {.left = 26, .top = 12, .items = HEIGHT_ITEMS, .count = 6, .hot_letters = "012345",
                                .text = {15, 7}, .frame = {15, 2}});
  define_window(HEIGHT_CAPTION, {.left = 26, .top = 10, .items = HEIGHT_CAPTION_ITEMS, .count = 3,
                                 .text = {14, 7}, .framed = true, .frame = {15, 7}, .vertical = true});
  define_window(LEVEL_PICKER, {.left = 14, .top = 12, .items = LEVEL_ITEMS, .count = 10, .hot_letters = "0123456789",
                               .text = {15, 8}, .frame = {15, 5}});
  define_window(LEVEL_CAPTION, {.left = 14, .top = 10, .items = LEVEL_CAPTION_ITEMS, .count = 3,
                                .text = {15, 8}, .framed = true, .frame = {15, 8}, .vertical = true});
  define_window(DOCUMENTS_CAPTION, {.left = 26, .top = 12, .items = DOCUMENTS_CAPTION_ITEMS, .count = 4,
                                    .text = {14, 4}, .framed = true, .frame = {15, 4}, .vertical = true});
  define_window(DOCUMENTS_PICKER, {.left = 33, .top = 15, .items = DOCUMENTS_ITEMS, .count = 2, .hot_letters = "yn",
                                   .text = {15, 4}, .frame = {15, 5}});
  define_window(NAME_CAPTION, {.left = 31, .top = 9, .items = NAME_CAPTION_ITEMS, .count = 3,
                               .text = {14, 8}, .framed = true, .frame = {15, 8}, .vertical = true});
}
// clang-format on

void open_window(int16_t index) {
  DialogWindow& w = menus.dialog_windows[static_cast<size_t>(index)];
  // Opening a window that is already open must not save again, or its own box would become the
  // backdrop that close_window puts back.
  if (w.framed && w.backdrop_saved == 0) {
    BlinkHeld blink;
    save_rect(w.left, s16(TEXT_CELL_HEIGHT * w.top), backdrop_width(w), backdrop_lines(w),
              program.window_backdrop.get(), 0);
    w.backdrop_saved = 1;
    // While this is 0, long_press_animation returns at once, so the figure cannot climb over a
    // dialog.
    menus.menu_unobstructed = 0;
  }
  if (w.framed) draw_solid_box(w.left, w.top, w.right, w.bottom, w.frame_colour, w.fill_colour);
  draw_window_items(index);
}

// The hit map describes the window drawn last, so a picker has to be drawn after its caption.
void draw_window_items(int16_t index) {
  const DialogWindow& w = menus.dialog_windows[static_cast<size_t>(index)];
  // Without this the caption's item numbers would stay in the map, and a click on its text would
  // be returned as a choice of the picker.
  for (int row = 0; row < HIT_MAP_ROWS; ++row)
    for (int column = 0; column < HIT_MAP_COLUMNS - 1; ++column) menus.item_hit_map[row][column] = NO_ITEM;
  for (int16_t i = 0; i < w.count; ++i) {
    draw_item(w, i, false);
    const int16_t column = item_column(w, i);
    const auto length = static_cast<int16_t>(std::strlen(w.items[i]));
    // Height 2 starts at column 26 + 2 + 2 * 4 = 36, so columns 36 to 38 of row 13 hold 2, while
    // the gap at column 39 keeps NO_ITEM.
    for (int16_t k = 0; k < length; ++k) menus.item_hit_map[item_row(w, i)][column + k] = static_cast<uint16_t>(i);
  }
}

// Expects the window to be drawn already. A confirmed choice is stored in current and returned;
// leaving returns the choice found on entry and sets pick_left, the only way for a caller to tell
// it from confirming that same item.
int16_t pick_from_window(int16_t index) {
  DialogWindow& w = menus.dialog_windows[static_cast<size_t>(index)];
  const int16_t entry_choice = w.current;
  int16_t choice = w.current;
  menus.pick_left = 0;
  start_pointer();
  if (program.mouse_present) read_mouse_motion();  // motion from before the window opened
  draw_item(w, choice, true);
  // Has to come after the highlight and before the first pointer is drawn: page 1 then shows the
  // picker as it stands, with no pointer in it.
  copy_page_0_to_1();
  for (;;) {
    if (program.mouse_present) read_mouse_motion();
    if (program.mouse_present && left_button_down() == 1) {
      show_pressed_pointer();
      // The item under the middle of the pointer sprite.
      const uint16_t item =
          menus.item_hit_map[(mouse.pointer_y + 10) / TEXT_CELL_HEIGHT][(mouse.pointer_x + 20) / TEXT_CELL_WIDTH];
      wait_buttons_released();
      // A click beside the items chooses nothing, and the loop goes on.
      if (item != NO_ITEM) {
        erase_pointer();
        w.current = static_cast<int16_t>(item);
        return w.current;
      }
    }
    move_pointer();
    if (program.mouse_present) {
      pace_pointer_pass();
      draw_pointer();
    }
    if (program.mouse_present && right_button_down() != 0) {
      erase_pointer();
      menus.pick_left = 1;
      return entry_choice;
    }
    if (!pc::bios_key_waiting()) continue;
    const uint16_t key = pc::bios_read_key();
    // The light comes off the old item before apply_key changes choice. Page 1 must follow, or the
    // next pointer step nearby would copy the old highlight back.
    draw_item(w, choice, false);
    copy_item_to_page_1(w, choice);
    switch (apply_key(w, key, choice)) {
      case Step::confirm:
        // The item stays in its normal colours; the caller closes the window.
        w.current = choice;
        return choice;
      case Step::leave:
        erase_pointer();
        menus.pick_left = 1;
        return entry_choice;
      case Step::none: break;
    }
    // Needed even after a key that changed nothing, since the highlight was taken off above.
    draw_item(w, choice, true);
    copy_item_to_page_1(w, choice);
  }
}

int16_t open_and_pick(int16_t index) {
  open_window(index);
  return pick_from_window(index);
}

// Meant for the framed window that open_window saved a backdrop for, since it restores without
// looking at backdrop_saved. The screen goes to page 1 first and from there to page 0, so both
// pages agree when the menu's pointer drawing resumes.
void close_window(int16_t index) {
  DialogWindow& w = menus.dialog_windows[static_cast<size_t>(index)];
  BlinkHeld blink;
  const int16_t line = s16(TEXT_CELL_HEIGHT * w.top);
  restore_rect(w.left, line, program.window_backdrop.get(), 1);
  copy_rect_1_to_0(w.left, line, backdrop_width(w), backdrop_lines(w));
  w.backdrop_saved = 0;
  menus.menu_unobstructed = 1;
}

// Returns the position counted from 1, or 0 when c is not in the text: 'l' in "plhsncde" gives 2.
// The comparison is exact, so callers fold the typed character first.
int16_t find_hot_letter(const char* text, char c) {
  for (int16_t i = 0; text[i] != 0; ++i)
    if (text[i] == c) return s16(i + 1);
  return 0;
}

char fold_to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
