// The opening animation and the drip before each piece.
#pragma once

void run_title_sequence();
void play_drip_animation();
