// The sprites the program carries.
#pragma once
#include <cstdint>

extern const uint8_t* const small_emblem;
