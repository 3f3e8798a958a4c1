// Stands in for the opening animation and the drip: the drip only serves the hot keys.
#include "sequences/title.h"

#include "common/shell_calls.h"

void run_title_sequence() {}
void play_drip_animation() { handle_hot_keys(); }
