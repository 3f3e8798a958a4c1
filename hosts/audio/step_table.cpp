#include "hosts/audio/step_table.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace pc {
namespace {

// The kernel at x frames from its centre: sinc low-pass under a 4-term Blackman-Harris window
// spanning the 32 taps.
double kernel(double x) {
  constexpr double pi = std::numbers::pi;
  constexpr double half = STEP_TAPS / 2.0;
  if (x <= -half || x >= half) return 0.0;
  const double z = (x + half) / STEP_TAPS;
  const double window =
      0.35875 - 0.48829 * std::cos(2 * pi * z) + 0.14128 * std::cos(4 * pi * z) - 0.01168 * std::cos(6 * pi * z);
  const double arg = 2 * STEP_CUTOFF * x;
  const double sinc = arg == 0.0 ? 1.0 : std::sin(pi * arg) / (pi * arg);
  return 2 * STEP_CUTOFF * sinc * window;
}

std::vector<float> build_table() {
  // The integrated kernel on a grid of 1/STEP_PHASES frame over its whole span, by Simpson's rule
  // on each grid step, then scaled so that the step ends at exactly 1.
  constexpr int grid = STEP_TAPS * STEP_PHASES;
  constexpr int sub = 8;
  constexpr double dx = 1.0 / STEP_PHASES;
  std::vector<double> integral(grid + 1, 0.0);
  double sum = 0.0;
  for (int g = 0; g < grid; ++g) {
    const double x0 = g * dx - STEP_TAPS / 2.0;
    const double h = dx / sub;
    double s = kernel(x0) + kernel(x0 + dx);
    for (int k = 1; k < sub; ++k) s += (k % 2 != 0 ? 4.0 : 2.0) * kernel(x0 + k * h);
    sum += s * h / 3.0;
    integral[g + 1] = sum;
  }
  for (double& v : integral) v /= sum;

  std::vector<float> table(static_cast<size_t>(STEP_PHASES + 1) * STEP_TAPS);
  for (int p = 0; p <= STEP_PHASES; ++p) {
    for (int j = 1; j <= STEP_TAPS; ++j) {
      // Frame i + j sees the step at j - p/STEP_PHASES - STEP_CENTRE frames from its centre.
      const int g = j * STEP_PHASES - p;
      const double plain = j > STEP_CENTRE ? 1.0 : 0.0;
      table[static_cast<size_t>(p) * STEP_TAPS + static_cast<size_t>(j - 1)] =
          static_cast<float>(integral[static_cast<size_t>(g)] - plain);
    }
  }
  return table;
}

}  // namespace

const float* step_residual_table() {
  static const std::vector<float> table = build_table();
  return table.data();
}

}  // namespace pc
