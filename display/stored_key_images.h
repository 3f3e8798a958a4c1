// The key images of the demonstration: putimage images drawn over the open drawer
// (key_panel_picture), placed relative to the panel origin (112,298).
#pragma once
#include <cstdint>

enum KeyImage : int {
  KEY_IMAGE_ARROWS_RELEASED = 0,  // the four arrow keys up
  KEY_IMAGE_LETTERS_RELEASED,     // M, <, > and the space bar up
  KEY_IMAGE_MOUSE_RELEASED,       // the mouse, both buttons up
  KEY_IMAGE_UP_PRESSED,
  KEY_IMAGE_LEFT_PRESSED,
  KEY_IMAGE_DOWN_PRESSED,
  KEY_IMAGE_RIGHT_PRESSED,
  KEY_IMAGE_SPACE_PRESSED,
  KEY_IMAGE_LEFT_BUTTON_PRESSED,
  KEY_IMAGE_RIGHT_BUTTON_PRESSED,
  KEY_IMAGE_COUNT
};

extern const uint8_t* const key_images[KEY_IMAGE_COUNT];

// Where each image goes relative to the panel origin, and its size in pixels.
struct KeyImagePlace {
  int16_t dx;
  int16_t dy;
  int16_t width;
  int16_t height;
};
inline constexpr KeyImagePlace KEY_IMAGE_PLACES[KEY_IMAGE_COUNT] = {
    {142, 0, 133, 50}, {0, 0, 133, 50},   {302, 0, 94, 50}, {186, 0, 39, 33},  {149, 22, 38, 24},
    {186, 19, 40, 27}, {227, 19, 37, 27}, {0, 19, 120, 27}, {300, 22, 50, 19}, {344, 20, 52, 18}};
inline constexpr int16_t KEY_PANEL_ORIGIN_X = 112;
inline constexpr int16_t KEY_PANEL_ORIGIN_Y = 298;
