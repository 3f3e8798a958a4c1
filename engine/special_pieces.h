// The bonus pieces' column collapse and the rubble rows.
#pragma once
#include <cstdint>

void collapse_columns();
void lay_rubble();
