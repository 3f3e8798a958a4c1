/*
 * Checks the software scaler against a slow, direct reference, pixel for pixel. `reference` builds
 * the expected picture and `scaled` runs the scaler over its whole output rectangle, both on a
 * random frame where a wrong sample is almost sure to show. One test compares the two across modes
 * and window sizes. The other redraws changed rectangles alone and expects the same picture as a
 * full scaling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "hosts/cpu_scaler.h"
#include "hosts/host_sdl.h"

namespace {

using pc::ScaleMode;
constexpr int W = pc::SCREEN_WIDTH;
constexpr int H = pc::SCREEN_HEIGHT;

std::vector<uint32_t> random_frame(std::mt19937& rng) {
  std::vector<uint32_t> f(W * H);
  for (uint32_t& p : f) p = 0xFF000000u | (rng() & 0xFFFFFFu);
  return f;
}

// The picture as the accelerated path makes it, in two passes: whole-number enlargement to an
// intermediate picture, then linear filtering of that to the output (sharp); or nearest
// neighbour straight from the frame, sampled at pixel centres (the other modes).
std::vector<uint32_t> reference(const std::vector<uint32_t>& frame, ScaleMode mode, int dw, int dh) {
  const pc::OutputRect out = pc::output_rect(mode, dw, dh);
  // The bars around the output start as opaque black both here and in `scaled`, so they match as
  // long as the scaler leaves them alone.
  std::vector<uint32_t> dst(static_cast<size_t>(dw) * static_cast<size_t>(dh), 0xFF000000u);
  if (mode != ScaleMode::sharp) {
    for (int y = 0; y < out.h; ++y)
      for (int x = 0; x < out.w; ++x) {
        // In an output 1280 wide, x = 3 samples 3.5 * 640 / 1280 = 1.75, which is frame column 1.
        const int sx = static_cast<int>(std::floor((x + 0.5) * W / out.w));
        const int sy = static_cast<int>(std::floor((y + 0.5) * H / out.h));
        dst[static_cast<size_t>((out.y + y) * dw + out.x + x)] = frame[static_cast<size_t>(sy * W + sx)];
      }
    return dst;
  }
  int fx = 1, fy = 1;
  // For a 1920 x 1080 window the output is 1400 x 1050 and both factors are 3, so the intermediate
  // picture is 1920 x 1050.
  pc::sharp_factors(out, fx, fy);
  const int iw = W * fx, ih = H * fy;
  std::vector<uint32_t> big(static_cast<size_t>(iw) * static_cast<size_t>(ih));
  for (int y = 0; y < ih; ++y)
    for (int x = 0; x < iw; ++x) big[static_cast<size_t>(y * iw + x)] = frame[static_cast<size_t>(y / fy * W + x / fx)];
  for (int y = 0; y < out.h; ++y) {
    const pc::LinearTap ty = pc::linear_tap(y, ih, out.h);
    for (int x = 0; x < out.w; ++x) {
      const pc::LinearTap tx = pc::linear_tap(x, iw, out.w);
      auto at = [&](int ix, int iy) { return big[static_cast<size_t>(iy * iw + ix)]; };
      dst[static_cast<size_t>((out.y + y) * dw + out.x + x)] =
          pc::blend4(at(tx.a, ty.a), at(tx.b, ty.a), at(tx.a, ty.b), at(tx.b, ty.b), tx.weight, ty.weight);
    }
  }
  return dst;
}

std::vector<uint32_t> scaled(const pc::CpuScaler& s, const std::vector<uint32_t>& frame) {
  std::vector<uint32_t> dst(static_cast<size_t>(s.drawable_width()) * static_cast<size_t>(s.drawable_height()),
                            0xFF000000u);
  s.scale(frame.data(), s.output(), dst.data(), s.drawable_width());
  return dst;
}

struct Size {
  ScaleMode mode;
  int dw, dh;
};
// The sizes include windows smaller than the picture, a wide one with bars at the sides, and one a
// single pixel larger each way.
const Size SIZES[] = {
    {ScaleMode::sharp, 933, 700},     {ScaleMode::sharp, 1920, 1080},   {ScaleMode::sharp, 640, 480},
    {ScaleMode::sharp, 2000, 700},    {ScaleMode::sharp, 1280, 1024},   {ScaleMode::sharp, 641, 351},
    {ScaleMode::sharp, 300, 200},     {ScaleMode::sharp, 3840, 2160},   {ScaleMode::sharp, 1024, 768},
    {ScaleMode::nearest, 1920, 1080}, {ScaleMode::integer, 1920, 1080}, {ScaleMode::square, 600, 400},
};

TEST(CpuScaler, MatchesTheTwoPassScalingForEveryWindowSize) {
  std::mt19937 rng(7);
  const auto frame = random_frame(rng);
  for (const Size& size : SIZES) {
    pc::CpuScaler s;
    s.configure(size.mode, size.dw, size.dh);
    EXPECT_EQ(scaled(s, frame), reference(frame, size.mode, size.dw, size.dh)) << size.dw << "x" << size.dh;
  }
}

TEST(CpuScaler, ChangedRectanglesAloneGiveTheWholeScaling) {
  std::mt19937 rng(11);
  for (const Size& size : SIZES) {
    pc::CpuScaler s;
    s.configure(size.mode, size.dw, size.dh);
    auto frame = random_frame(rng);
    auto shown = scaled(s, frame);
    for (int round = 0; round < 4; ++round) {
      const int x = static_cast<int>(rng() % W), y = static_cast<int>(rng() % H);
      // Clipped to the frame: x is at most W - 1 and y at most H - 1, so at least one pixel
      // remains.
      const pc::PictureRect r{x, y, std::min(W - x, 1 + static_cast<int>(rng() % 40)),
                              std::min(H - y, 1 + static_cast<int>(rng() % 20))};
      for (int yy = r.y; yy < r.y + r.h; ++yy)
        for (int xx = r.x; xx < r.x + r.w; ++xx)
          frame[static_cast<size_t>(yy * W + xx)] = 0xFF000000u | (rng() & 0xFFFFFFu);
      // `shown` carries over from round to round and only the affected area is redrawn. With
      // filtering, a changed pixel also alters output pixels next to its own area, so `affected`
      // has to include those or old colours stay behind.
      s.scale(frame.data(), s.affected(r), shown.data(), s.drawable_width());
      ASSERT_EQ(shown, scaled(s, frame)) << size.dw << "x" << size.dh << " rect " << r.x << "," << r.y;
    }
  }
}

}  // namespace
