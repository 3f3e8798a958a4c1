// Stands in for the picture routines until they are written: nothing is drawn.
#include "display/pictures.h"

void draw_packed_image(const uint8_t*, uint8_t) {}
int16_t pcx_select_mode(int16_t mode) { return (mode >= 0 && mode <= 21) ? PCX_OK : PCX_ERR_NO_MODE; }
int16_t pcx_show(const uint8_t*, uint16_t, int16_t, int16_t, uint8_t) { return PCX_OK; }
