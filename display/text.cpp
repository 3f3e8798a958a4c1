// Stands in for the text routines until they are written: nothing is drawn.
#include "display/text.h"

void draw_text(int16_t, int16_t, const char*, uint8_t, uint8_t, uint8_t) {}
void draw_text_at(int16_t, int16_t, const char*, uint8_t, uint8_t, uint8_t) {}
void put_text(int8_t, int8_t, const char*, int8_t, int8_t) {}
