// Stands in for the speaker effects until they are written: silent.
#include "sound/effects.h"

void landing_sound() {}
void line_clear_sound() {}
void level_up_sound() {}
void game_over_noise() {}
void noise_step() {}
void long_press_burst() {}
