// Stands in for the well snapshot and the placement search until they are written.
#include "computer/snapshot.h"

void take_well_snapshot() {}
int16_t find_top_cell() { return 0; }
