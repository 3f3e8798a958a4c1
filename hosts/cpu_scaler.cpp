/*
 * Works out once, for each output column and line, which source pixels it takes and in what mix,
 * then uses these tables both to find the output a changed source rectangle reaches and to fill
 * it. configure() has to come first, and again whenever the mode or the drawable's size changes.
 * The tables count from the picture's corner, while rectangles passed in and out for the output
 * count from the drawable's, so out_ is added or subtracted between them.
 */
#include "hosts/cpu_scaler.h"

#include <algorithm>

#include "hosts/host_sdl.h"

namespace pc {

LinearTap linear_tap(int i, int in, int out) {
  // The sample point of output pixel i in input pixels, less half a pixel: n / d.
  const int64_t n = (2 * int64_t{i} + 1) * in - out;
  // For 1280 pixels to 1000, i = 1 gives n = 2840 and d = 2000: a = 1 with 840 left over, so
  // weight 108 of pixel 2.
  const int64_t d = 2 * int64_t{out};
  LinearTap tap;
  if (n <= 0) return tap;  // clamped to the first pixel
  tap.a = static_cast<int>(n / d);
  tap.weight = static_cast<int>(((n % d) * 256 + d / 2) / d);
  // Rounding can reach a full 256, which is the next pixel alone; carrying it keeps weights within
  // 0..255.
  if (tap.weight == 256) {
    ++tap.a;
    tap.weight = 0;
  }
  // Has to follow the carry, which may itself arrive at the last pixel; otherwise b could point
  // past the end.
  if (tap.a >= in - 1) {  // clamped to the last pixel
    tap.a = in - 1;
    tap.weight = 0;
  }
  tap.b = tap.weight != 0 ? tap.a + 1 : tap.a;
  return tap;
}

std::vector<CpuScaler::Tap> CpuScaler::make_taps(ScaleMode mode, int source, int factor, int out) {
  std::vector<Tap> taps(static_cast<size_t>(std::max(out, 0)));
  for (int i = 0; i < out; ++i) {
    Tap& t = taps[static_cast<size_t>(i)];
    if (mode == ScaleMode::sharp) {
      const LinearTap l = linear_tap(i, source * factor, out);
      // Taps in the enlarged picture are divided back to source pixels. With factor 2, enlarged
      // pixels 2 and 3 are both source pixel 1 and need no blend, while 3 and 4 mix source pixels
      // 1 and 2.
      t.a = static_cast<uint16_t>(l.a / factor);
      t.b = static_cast<uint16_t>(l.b / factor);
      t.weight = t.a == t.b ? 0 : static_cast<uint16_t>(l.weight);
    } else {
      t.a = t.b =
          static_cast<uint16_t>(std::min<int64_t>(source - 1, (2 * int64_t{i} + 1) * source / (2 * int64_t{out})));
    }
  }
  return taps;
}

void CpuScaler::configure(ScaleMode mode, int dw, int dh) {
  dw_ = std::max(dw, 1);
  dh_ = std::max(dh, 1);
  out_ = output_rect(mode, dw_, dh_);
  int fx = 1;
  int fy = 1;
  sharp_factors(out_, fx, fy);
  columns_ = make_taps(mode, SCREEN_WIDTH, fx, out_.w);
  lines_ = make_taps(mode, SCREEN_HEIGHT, fy, out_.h);
}

// Source pixels first..end-1 become a half-open run of output indices. For taps (0,0), (0,1),
// (1,1), (1,2), source pixel 1 alone gives 1..4, since a neighbour in the blend counts too.
std::pair<int, int> CpuScaler::affected_range(const std::vector<Tap>& taps, int first, int end) {
  // Both taps grow with the output coordinate: the affected ones are one run.
  const auto lo = std::partition_point(taps.begin(), taps.end(), [first](const Tap& t) { return t.b < first; });
  const auto hi = std::partition_point(lo, taps.end(), [end](const Tap& t) { return t.a < end; });
  return {static_cast<int>(lo - taps.begin()), static_cast<int>(hi - taps.begin())};
}

// May be empty: when a nearest-neighbour mode shrinks the picture, some source lines are never
// sampled.
OutputRect CpuScaler::affected(const PictureRect& r) const {
  const auto [x0, x1] = affected_range(columns_, r.x, r.x + r.w);
  const auto [y0, y1] = affected_range(lines_, r.y, r.y + r.h);
  return OutputRect{out_.x + x0, out_.y + y0, x1 - x0, y1 - y0};
}

void CpuScaler::scale(const uint32_t* src, const OutputRect& region, uint32_t* dst, int dst_pitch) const {
  const Tap* first_column = columns_.data() + (region.x - out_.x);
  const auto pitch = static_cast<size_t>(dst_pitch);
  // The last row computed in this call; null at first, so nothing is copied from above the region,
  // where the pixels may be of an older frame.
  const Tap* previous = nullptr;
  for (int y = region.y; y < region.y + region.h; ++y) {
    const Tap& line = lines_[static_cast<size_t>(y - out_.y)];
    uint32_t* out = dst + static_cast<size_t>(y) * pitch + static_cast<size_t>(region.x);
    if (previous != nullptr && line.weight == 0 && previous->weight == 0 && line.a == previous->a) {
      // The same picture line as the row above: copy it.
      std::copy(out - pitch, out - pitch + region.w, out);
      continue;
    }
    previous = &line;
    const uint32_t* top = src + static_cast<size_t>(line.a) * SCREEN_WIDTH;
    const Tap* column = first_column;
    if (line.weight == 0) {
      for (int x = 0; x < region.w; ++x, ++column)
        out[x] = column->weight == 0 ? top[column->a] : blend2(top[column->a], top[column->b], column->weight);
      continue;
    }
    const uint32_t* bottom = src + static_cast<size_t>(line.b) * SCREEN_WIDTH;
    for (int x = 0; x < region.w; ++x, ++column) {
      out[x] =
          blend4(top[column->a], top[column->b], bottom[column->a], bottom[column->b], column->weight, line.weight);
    }
  }
}

}  // namespace pc
