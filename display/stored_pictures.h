// The full-screen pictures and the drawer pictures the program carries.
#pragma once
#include <cstdint>

extern const uint8_t* const intro_image;
extern const uint8_t* const credits_image;
extern const uint8_t* const menu_image;
extern const uint8_t* const game_screen_image;
extern const uint8_t* const key_panel_picture;
extern const uint8_t* const panel_lid_picture;
