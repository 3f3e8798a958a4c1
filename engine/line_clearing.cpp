// Stands in for line clearing until it is written.
#include "engine/line_clearing.h"

void clear_full_rows() {}
void flash_row(int16_t) {}
