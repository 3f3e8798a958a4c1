// The SDL host's keyboard: SDL's key positions as PC scan codes, and what a key types on the
// player's own layout.
#pragma once
#include <SDL.h>

#include "machine/scancodes.h"

namespace pc {

Scan scan_from_sdl(SDL_Scancode sc);
// What the key types unshifted on the player's own layout, as a code point; 0 for none.
uint32_t layout_label(SDL_Scancode sc);
// The text a key-down typed, taken from the event queue when it comes right after the key and
// no Ctrl or left Alt was held (those make Ctrl+ and Alt+ codes, not text); else "".
const char* take_typed_text(const SDL_KeyboardEvent& key, SDL_Event& storage);

}  // namespace pc
