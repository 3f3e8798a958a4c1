// Stands in for the main menu: Enter or P plays, D or 400 idle ticks start a demonstration,
// E and Alt+Q end the program, Esc shows the boss screen. The play-again question reads Y or N.
#include "menus/main_menu.h"

#include "boss/boss_screen.h"
#include "common/bios_calls.h"
#include "common/key_codes.h"
#include "common/shell_calls.h"
#include "display/pages.h"
#include "display/palette.h"
#include "platform/bios.h"
#include "platform/runtime.h"

int16_t run_main_menu() {
  uint16_t stamp = read_tick_count();
  for (;;) {
    if (static_cast<uint16_t>(read_tick_count() - stamp) > 400) return 1;
    if (!pc::bios_key_waiting()) continue;
    const uint16_t key = pc::bios_read_key();
    stamp = read_tick_count();
    const char c = static_cast<char>(key & 0xFF);
    if (key == KEY_ENTER || c == 'p' || c == 'P') return 0;
    if (c == 'd' || c == 'D') return 1;
    if (key == KEY_ESC) {
      show_boss_screen();
      set_palette(palette_menu);
      copy_page_0_to_1();
    }
    if (key == KEY_ALT_Q || c == 'e' || c == 'E') shutdown_program();
  }
}

char ask_play_again() {
  for (;;) {
    const int c = pc::getch();
    if (c == 'y' || c == 'Y' || c == 'n' || c == 'N') return static_cast<char>(c);
  }
}
