// The table of option windows and their pickers.
#pragma once
#include <cstdint>

struct DialogWindow {
  int16_t left = 0, right = 0, top = 0, bottom = 0;
  const char* const* items = nullptr;
  const char* hot_letters = "";
  int16_t count = 0;
  int16_t framed = 0;
  int16_t backdrop_saved = 0;
  int16_t frame_colour = 0, fill_colour = 0;
  int16_t text_colour = 0, text_background = 0;
  int16_t highlight_colour = 0, highlight_background = 0;
  int16_t current = 0;
  int16_t vertical = 0;
  int16_t item_width = 0;
};

struct MenusState {
  DialogWindow dialog_windows[11];
  uint8_t menu_unobstructed = 0;
};
extern MenusState menus;

// Start-up's definition of the eleven windows, index 0 to 10.
void define_all_windows();
