// Where the 640x350 picture goes in a window: the pixel aspect of the EGA's 350-line mode on a
// 4:3 monitor is 35:48 (each pixel 1.37 times as tall as wide).
#pragma once

namespace pc {

enum class ScaleMode;

struct OutputRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The picture's rectangle in a drawable of the given size, centred.
OutputRect output_rect(ScaleMode mode, int drawable_w, int drawable_h);

// The whole-number nearest-neighbour factors for the intermediate picture of the sharp mode:
// the smallest multiples of 640 x 350 that are at least the output size.
void sharp_factors(const OutputRect& out, int& fx, int& fy);
// Lowers the factors to those that just cover a `w` x `h` output, as for sharp_factors; a size
// of 0 or less sets no limit on that axis.
void limit_sharp_factors(int& fx, int& fy, int w, int h);

}  // namespace pc
