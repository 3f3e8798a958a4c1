// What a key means on the player's own keyboard layout, in the PC's terms: the host reports the
// key's position, its label and the text it typed; the keyboard turns them into BIOS codes.
#pragma once
#include <cstdint>

#include "machine/host.h"

namespace pc {

// The code page 437 character for a Unicode code point, or 0 when the PC's font has none.
uint8_t cp437_from_unicode(uint32_t code_point);

// The first code point of UTF-8 text, or 0 for empty or malformed text.
uint32_t first_code_point(const char* utf8);

// The key-down event for the key at `scan`: `label` is what the key types unshifted on the
// layout (a code point, 0 for none), `typed` the text it typed with the shift states held
// (UTF-8; empty when the host typed nothing, as with Ctrl or Alt held).
HostEvent layout_key_down(Scan scan, uint32_t label, const char* typed);

}  // namespace pc
