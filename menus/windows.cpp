// Stands in for the window table until it is written: only the counts the shell reads.
#include "menus/windows.h"

MenusState menus;

void define_all_windows() {
  menus.dialog_windows[0].count = 8;
  menus.dialog_windows[6].count = 10;
}
