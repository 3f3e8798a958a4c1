// Stands in for the program's font until it is drawn: every glyph blank.
#include "display/font.h"

const uint8_t font_8x14[256 * FONT_HEIGHT] = {};
