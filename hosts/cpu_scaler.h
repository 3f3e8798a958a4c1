// The window's picture made on the CPU: the 640x350 frame scaled into the window's pixels at
// any of the scale modes, with tables made once per window size, a changed rectangle at a time.
//
// The sharp mode is whole-number nearest-neighbour enlargement to the smallest multiple of
// 640x350 that covers the output, then linear filtering down to the output (sampling at pixel
// centres, edges clamped, weights in 1/256) - the two passes the accelerated path makes on the
// GPU, folded into one: each output pixel blends at most four source pixels. The other modes
// are plain nearest-neighbour.
#pragma once
#include <cstdint>
#include <vector>

#include "hosts/display_scaling.h"
#include "machine/host.h"

namespace pc {

enum class ScaleMode;

// Where output coordinate i of a linear pass of `in` pixels to `out` pixels samples: between
// input pixels `a` and `b`, with `weight`/256 of b.
struct LinearTap {
  int a = 0;
  int b = 0;
  int weight = 0;
};
LinearTap linear_tap(int i, int in, int out);

// Two colours 0xAARRGGBB mixed channel by channel: (1 - w/256) of `a` and w/256 of `b`, before
// the final rounding, in 1/256 units (each channel then 0..65280).
inline uint64_t spread_channels(uint32_t c) {
  return (c & 0xFFull) | (c & 0xFF00ull) << 8 | (c & 0xFF0000ull) << 16 | (c & 0xFF000000ull) << 24;
}
inline uint32_t blend4(uint32_t a, uint32_t b, uint32_t c, uint32_t d, int wx, int wy) {
  // Each channel in its own 16 bits: a * (256 - wx) + b * wx fits (at most 65280).
  const uint64_t top =
      spread_channels(a) * static_cast<uint64_t>(256 - wx) + spread_channels(b) * static_cast<uint64_t>(wx);
  const uint64_t bottom =
      spread_channels(c) * static_cast<uint64_t>(256 - wx) + spread_channels(d) * static_cast<uint64_t>(wx);
  uint32_t out = 0;
  for (int ch = 0; ch < 4; ++ch) {
    const uint32_t t = static_cast<uint32_t>(top >> (16 * ch)) & 0xFFFFu;
    const uint32_t u = static_cast<uint32_t>(bottom >> (16 * ch)) & 0xFFFFu;
    const uint32_t v = (t * static_cast<uint32_t>(256 - wy) + u * static_cast<uint32_t>(wy) + 32768u) >> 16;
    out |= v << (8 * ch);
  }
  return out;
}

// The same with no vertical weight, two channels at a time: (a * (256 - w) + b * w + 128) / 256
// per channel, exactly what blend4 gives with wy = 0.
inline uint32_t blend2(uint32_t a, uint32_t b, int w) {
  const auto wa = static_cast<uint32_t>(256 - w);
  const auto wb = static_cast<uint32_t>(w);
  const uint32_t rb = ((a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * wb + 0x800080u) >> 8 & 0xFF00FFu;
  const uint32_t ag = (((a >> 8) & 0xFF00FFu) * wa + ((b >> 8) & 0xFF00FFu) * wb + 0x800080u) >> 8 & 0xFF00FFu;
  return rb | ag << 8;
}

class CpuScaler {
 public:
  // Tables for a drawable of dw x dh pixels; the picture goes at output_rect(mode, dw, dh).
  void configure(ScaleMode mode, int dw, int dh);
  const OutputRect& output() const { return out_; }
  int drawable_width() const { return dw_; }
  int drawable_height() const { return dh_; }

  // The drawable's rectangle whose pixels depend on the picture's rectangle `r`.
  OutputRect affected(const PictureRect& r) const;
  // Writes the drawable's pixels of `region` (from affected(), or the whole output) from the
  // frame `src` into `dst`, a drawable of `dst_pitch` pixels per line.
  void scale(const uint32_t* src, const OutputRect& region, uint32_t* dst, int dst_pitch) const;

 private:
  struct Tap {
    uint16_t a = 0;       // source pixel (column or line) of the picture
    uint16_t b = 0;       // its neighbour for the blend
    uint16_t weight = 0;  // of b, in 1/256; 0 when a and b are the same pixel
  };
  static std::vector<Tap> make_taps(ScaleMode mode, int source, int factor, int out);
  static std::pair<int, int> affected_range(const std::vector<Tap>& taps, int first, int end);

  OutputRect out_;
  int dw_ = 0;
  int dh_ = 0;
  std::vector<Tap> columns_;  // one per output column
  std::vector<Tap> lines_;    // one per output line
};

}  // namespace pc
