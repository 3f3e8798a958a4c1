/*
 * Defines the one records object that the header declares for sharing.
 */
#include "records/records_state.h"

RecordsState records;
