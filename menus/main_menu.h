// The painted main menu and the play-again question.
#pragma once
#include <cstdint>

// 0: a game played by the person; 1: a demonstration.
int16_t run_main_menu();
// 'y', 'Y', 'n' or 'N'.
char ask_play_again();
