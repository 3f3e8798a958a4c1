/*
 * Defines the single instance of the state the game shares.
 */
#include "common/program_state.h"

ProgramState program;
