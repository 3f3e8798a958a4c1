// The sprites the program carries. picture_tool converts each PNG of assets/sprites/ into a
// table at build time; assets/sprites/CMakeLists.txt lists them.
#include "display/stored_sprites.h"

#include "sprites/stored_sprite_tables.inc"
