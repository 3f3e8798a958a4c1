// Stands in for the stored pictures until they are painted.
#include "display/stored_pictures.h"

namespace {
const uint8_t no_picture[] = {0};
}
const uint8_t* const intro_image = no_picture;
const uint8_t* const credits_image = no_picture;
const uint8_t* const menu_image = no_picture;
const uint8_t* const game_screen_image = no_picture;
const uint8_t* const key_panel_picture = no_picture;
const uint8_t* const panel_lid_picture = no_picture;
