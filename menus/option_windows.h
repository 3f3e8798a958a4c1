// The table of option windows and their pickers: caption windows are framed boxes that keep
// the screen beneath them, pickers lie inside them and hold the choices.
#pragma once
#include <array>
#include <cstdint>

#include "display/stored_sprites.h"
#include "menus/game_options.h"
#include "menus/long_press_marks.h"

struct DialogWindow {
  int16_t left = 0, right = 0, top = 0, bottom = 0;  // text columns and rows, inclusive
  const char* const* items = nullptr;
  const char* hot_letters = "";  // the n-th character selects item n - 1
  int16_t count = 0;
  int16_t framed = 0;
  int16_t backdrop_saved = 0;
  int16_t frame_colour = 0, fill_colour = 0;
  int16_t text_colour = 0, text_background = 0;
  int16_t highlight_colour = 0, highlight_background = 0;
  int16_t current = 0;  // the last confirmed choice
  int16_t vertical = 0;
  int16_t item_width = 0;
};

inline constexpr int WINDOW_COUNT = 11;
inline constexpr int HIT_MAP_ROWS = 25;
inline constexpr int HIT_MAP_COLUMNS = 81;  // only 0..79 are cleared or read
inline constexpr uint16_t NO_ITEM = 100;

// The windows by index.
enum WindowIndex : int16_t {
  MAIN_MENU_WINDOW = 0,
  SOUND_PICKER = 2,
  SOUND_CAPTION = 3,
  HEIGHT_PICKER = 4,
  HEIGHT_CAPTION = 5,
  LEVEL_PICKER = 6,
  LEVEL_CAPTION = 7,
  DOCUMENTS_CAPTION = 8,
  DOCUMENTS_PICKER = 9,
  NAME_CAPTION = 10,
};

struct MenusState {
  std::array<DialogWindow, WINDOW_COUNT> dialog_windows{};
  // The item under every text cell of the open picker.
  uint16_t item_hit_map[HIT_MAP_ROWS][HIT_MAP_COLUMNS] = {};
  // Set while no framed window covers the menu (the long press runs only then).
  uint8_t menu_unobstructed = 0;
  // The marks the long press leaves, all free at start-up and kept for the whole run, and their
  // sprite: frame 3 of the long-press figure, 46 x 41 (tests may put another in its place). The
  // stored frames are constant tables, in place before any initialiser runs.
  std::array<LongPressMark, LONG_PRESS_MARK_SLOTS> long_press_marks{};
  const uint8_t* mark_sprite = long_press_frames[3];
  // Set when the last pick was left with Esc or the right button rather than confirmed.
  uint8_t pick_left = 0;
  // The options the pickers last confirmed.
  GameOptions options{};
};
extern MenusState menus;

// Two colours of a window's text cells: the foreground and what lies behind it.
struct ColourPair {
  int16_t foreground = 0, background = 0;
};

// What a window is defined with; its right and bottom edges follow from its items.
struct WindowDefinition {
  int16_t left = 0, top = 0;  // text column and row of the top left corner
  const char* const* items = nullptr;
  int16_t count = 0;             // items shown (the main menu's words are drawn in its picture)
  const char* hot_letters = "";  // the n-th character selects item n - 1
  ColourPair text;
  ColourPair highlight = {.foreground = 0, .background = 15};  // every window's: black on white
  bool framed = false;                                         // a box with a shadow
  ColourPair frame;                                            // the frame's colour on its fill
  bool vertical = false;                                       // items one a row
};

void define_window(int16_t index, const WindowDefinition& definition);
// Start-up's definition of the eleven windows, index 0 to 10.
void define_all_windows();

// Saves the screen beneath a framed window (once), draws its box and its items.
void open_window(int16_t index);
// The items in their normal colours, and item_hit_map rebuilt for them.
void draw_window_items(int16_t index);
// The choice loop of an open window: keys, hot letters and the mouse. Returns the confirmed
// item, or the entry choice on Esc or the right button (and then sets menus.pick_left).
int16_t pick_from_window(int16_t index);
int16_t open_and_pick(int16_t index);
// Puts back on both pages what lay beneath a framed window.
void close_window(int16_t index);

// The 1-based position of c in text, or 0.
int16_t find_hot_letter(const char* text, char c);
// A hot-letter key's character folded to lower case (only A-Z change).
char fold_to_lower(char c);
