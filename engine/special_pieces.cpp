// Stands in for the column collapse and the rubble rows until they are written.
#include "engine/special_pieces.h"

void collapse_columns() {}
void lay_rubble() {}
