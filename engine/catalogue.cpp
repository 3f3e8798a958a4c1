// Stands in for the catalogue and the generator: always the square.
#include "engine/catalogue.h"

uint16_t choose_kind(int16_t) { return 6; }
