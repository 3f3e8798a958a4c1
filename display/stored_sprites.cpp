// Stands in for the stored sprites until they are drawn: an empty 1x1 sprite.
#include "display/stored_sprites.h"

namespace {
const uint8_t empty_sprite[] = {1, 1, 0x10, 1};
}
const uint8_t* const small_emblem = empty_sprite;
