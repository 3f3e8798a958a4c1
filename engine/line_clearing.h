// Full rows flash and vanish.
#pragma once
#include <cstdint>

void clear_full_rows();
void flash_row(int16_t row);
