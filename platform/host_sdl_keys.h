// The SDL host's keyboard: SDL's key positions as PC scan codes, and what a key types on the
// player's own layout.
#pragma once
#include <SDL.h>

#include "platform/scancodes.h"

namespace pc {

Scan scan_from_sdl(SDL_Scancode sc);
// What the key types unshifted on the player's own layout, when that is plain ASCII; else 0.
char layout_char(SDL_Scancode sc);

}  // namespace pc
