// The stored sprites drawn over the screens they belong to, for the contact sheet.
#pragma once
#include <functional>
#include <string>

#include "machine/ega_adapter.h"

// Draws each scene on page 0 and hands its name to `write`; false if a write failed.
bool draw_sprite_scenes(pc::EgaAdapter& adapter, const std::function<bool(const std::string&)>& write);
