#include "hosts/display_scaling.h"

#include <algorithm>

#include "hosts/window_options.h"

namespace pc {

namespace {

constexpr int W = 640;
constexpr int H = 350;

OutputRect centred(int w, int h, int dw, int dh) { return OutputRect{(dw - w) / 2, (dh - h) / 2, w, h}; }

// The width of a 4:3 picture of height h, rounded to the nearest pixel.
int width_4_3(int h) { return (h * 4 + 1) / 3; }

// The largest 4:3 rectangle inside the drawable (a pixel of rounding either way is 4:3 too).
OutputRect fit_4_3(int dw, int dh) {
  if (width_4_3(dh) <= dw + 1) return centred(std::min(width_4_3(dh), dw), dh, dw, dh);
  return centred(dw, std::min((dw * 3 + 2) / 4, dh), dw, dh);
}

}  // namespace

OutputRect output_rect(ScaleMode mode, int dw, int dh) {
  dw = std::max(dw, 1);
  dh = std::max(dh, 1);
  switch (mode) {
    case ScaleMode::square: {
      const int k = std::min(dw / W, dh / H);
      if (k >= 1) return centred(W * k, H * k, dw, dh);
      const int w = std::min(dw, dh * W / H);
      return centred(w, w * H / W, dw, dh);
    }
    case ScaleMode::integer: {
      // Of the whole-number factor pairs that fit, the one whose picture comes closest to 4:3
      // (by the ratio of the two aspects, either way), the larger on a tie.
      int best_fx = 0;
      int best_fy = 0;
      double best_error = 0;
      for (int fx = 1; W * fx <= dw; ++fx) {
        for (int fy = 1; H * fy <= dh; ++fy) {
          const double aspect = static_cast<double>(W * fx) / (H * fy);
          const double error = aspect > 4.0 / 3 ? aspect / (4.0 / 3) : (4.0 / 3) / aspect;
          if (best_fx == 0 || error < best_error - 1e-9 || (error < best_error + 1e-9 && fx * fy > best_fx * best_fy)) {
            best_fx = fx;
            best_fy = fy;
            best_error = error;
          }
        }
      }
      if (best_fx > 0) return centred(W * best_fx, H * best_fy, dw, dh);
      return fit_4_3(dw, dh);
    }
    case ScaleMode::nearest: return fit_4_3(dw, dh);
    case ScaleMode::sharp:
    default: {
      // A whole number of lines per picture row, so that rows never shimmer (1400x1050 on a
      // 1080-line screen), unless that would give away much of a small window.
      const OutputRect r = fit_4_3(dw, dh);
      const int h = r.h / H * H;
      if (h >= H && h * 100 >= r.h * 85) return centred(std::min(width_4_3(h), dw), h, dw, dh);
      return r;
    }
  }
}

void sharp_factors(const OutputRect& out, int& fx, int& fy) {
  fx = std::max(1, (out.w + W - 1) / W);
  fy = std::max(1, (out.h + H - 1) / H);
}

void limit_sharp_factors(int& fx, int& fy, int w, int h) {
  if (w > 0) fx = std::min(fx, std::max(1, (w + W - 1) / W));
  if (h > 0) fy = std::min(fy, std::max(1, (h + H - 1) / H));
}

}  // namespace pc
