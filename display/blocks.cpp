// Stands in for the block patterns and draw_block until they are written.
#include "display/blocks.h"

namespace {
const uint8_t no_patterns[BLOCK_PATTERN_STRIDE * BLOCK_PATTERN_COUNT] = {};
}
const uint8_t* const block_patterns = no_patterns;

void draw_block(int16_t, int16_t, const uint8_t*) {}
