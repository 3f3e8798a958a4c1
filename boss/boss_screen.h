// The imitation disk-test screen behind which the game hides.
#pragma once

void show_boss_screen();
