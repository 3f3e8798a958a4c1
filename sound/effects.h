// The speaker effects of the game and the screen jolt.
#pragma once

void landing_sound();
void line_clear_sound();
void level_up_sound();
void game_over_noise();
void noise_step();
void long_press_burst();
