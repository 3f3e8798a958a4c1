// The pointer and long-press pictures, until the stored sprites carry them.
#pragma once
#include <cstdint>

extern const uint8_t* const pointer_frames[3];     // 34 x 17; frame 2 the pressed look
extern const uint8_t* const long_press_frames[6];  // 46x48 x3, 77x48, 46x41 (the mark), 56x48
extern const uint8_t* mark_sprite;
