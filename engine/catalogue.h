// The fourteen piece kinds and the generator.
#pragma once
#include <cstdint>

uint16_t choose_kind(int16_t level);
