/*
 * Defines the one shared engine state, starting from its member defaults.
 */
#include "engine/engine_state.h"

EngineState engine;
