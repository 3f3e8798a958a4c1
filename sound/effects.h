// The speaker effects of the game and the screen jolt. Each runs to its end before returning;
// with sound off they are silent (the waits that stay are noted).
#pragma once

// A rising chirp, 300 to 448 Hz: a piece has landed. Holds the palette blink off meanwhile and
// leaves it on.
void landing_sound();
// A rising chirp, 3100 to 3998 Hz: full rows were cleared. Blink as for landing_sound.
void line_clear_sound();
// 6667 random tones closing in on 10000 Hz: the level has risen.
void level_up_sound();
// 20 random tones, 5 ms each, during the game-over sequence.
void game_over_noise();
// One random tone of 3 ms per shaded line of the new-game transition while end_noise_on is set;
// 4 ms of silence instead when sound is off. Leaves the tone sounding.
void noise_step();
// A three-voice sweep and a jolt of the shown picture, at the end of the long-press animation.
void long_press_burst();
