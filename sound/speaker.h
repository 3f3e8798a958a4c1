// The two speaker primitives: timer channel 2 and port 61h.
#pragma once
#include <cstdint>

// A square wave of hz until the next change; 18 Hz or less changes nothing.
void speaker_tone(uint16_t hz);
void speaker_off();
