/*
 * Defines the one zero-initialised instance that snapshot, planner and demonstration share.
 */
#include "computer/computer_state.h"

ComputerState computer;
