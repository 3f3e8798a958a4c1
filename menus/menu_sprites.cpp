// Plain blocks of the right sizes in pointer and figure colours, until the painted sprites land.
#include "menus/menu_sprites.h"

#include <vector>

namespace {

// Encodes a solid sprite as height, width, then for each column a series of byte pairs: 80h plus
// the run length, and the colour. A run stops at 127 because 80h + 127 = FFh fills the byte. A
// 17-line column thus becomes 91h and its colour.
std::vector<uint8_t> block(uint8_t w, uint8_t h, uint8_t colour) {
  std::vector<uint8_t> s = {h, w};
  for (int c = 0; c < w; ++c) {
    int left = h;
    while (left > 0) {
      const int run = left > 127 ? 127 : left;
      s.push_back(static_cast<uint8_t>(0x80 + run));
      s.push_back(colour);
      left -= run;
    }
  }
  return s;
}

const std::vector<uint8_t> pointer_a = block(34, 17, 15);
const std::vector<uint8_t> pointer_b = block(34, 17, 7);
const std::vector<uint8_t> pointer_pressed = block(34, 17, 2);
const std::vector<uint8_t> figure = block(46, 48, 6);
const std::vector<uint8_t> figure_wide = block(77, 48, 6);
const std::vector<uint8_t> mark = block(46, 41, 12);
const std::vector<uint8_t> figure_last = block(56, 48, 6);

}  // namespace

// These take the vectors' data pointers at start-up, so the vectors must stay defined above them.
const uint8_t* const pointer_frames[3] = {pointer_a.data(), pointer_b.data(), pointer_pressed.data()};
const uint8_t* const long_press_frames[6] = {figure.data(), figure.data(), figure_wide.data(),
                                             mark.data(),   figure.data(), figure_last.data()};
const uint8_t* mark_sprite = mark.data();
