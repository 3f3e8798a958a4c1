// The painted main menu, the dispatch of its choices and the play-again question.
#pragma once
#include <cstdint>

inline constexpr int MENU_ITEM_COUNT = 8;
inline constexpr uint16_t MENU_IDLE_TICKS = 400;  // about 22 seconds
// The colour of each item's word in the menu picture, which is also the palette register that
// lights it: Play, Level, Height, Sound, Name, Doc., Demo, Exit.
inline constexpr uint8_t menu_item_registers[MENU_ITEM_COUNT] = {13, 14, 11, 10, 9, 5, 3, 1};

// 0: a game played by the person; 1: a demonstration.
int16_t run_main_menu();
// The lit word moved by the arrows, chosen by a hot letter, Enter or a click on a word; Demo
// after 400 ticks without a key or motion.
int16_t main_menu_select();
// The item whose word lies under the pointer (read from the shown page), or -1.
int16_t menu_item_at_pointer();
// 'y', 'Y', 'n' or 'N'.
char ask_play_again();
