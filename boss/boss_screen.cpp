// Stands in for the boss screen until it is written: the hot key does nothing.
#include "boss/boss_screen.h"

void show_boss_screen() {}
