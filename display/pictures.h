// Full-screen packed images and the PCX display routine.
#pragma once
#include <cstdint>

inline constexpr int16_t PCX_OK = 0;
inline constexpr int16_t PCX_ERR_DATA_END = -3;
inline constexpr int16_t PCX_ERR_NOT_PCX = -5;
inline constexpr int16_t PCX_ERR_NO_MODE = -6;
inline constexpr int16_t PCX_ERR_VIDEO_MODE = -7;
inline constexpr int16_t PCX_ERR_MODE_TABLE = -999;

void draw_packed_image(const uint8_t* image, uint8_t page);
int16_t pcx_select_mode(int16_t mode);
int16_t pcx_show(const uint8_t* buffer, uint16_t size, int16_t x, int16_t y, uint8_t page);
