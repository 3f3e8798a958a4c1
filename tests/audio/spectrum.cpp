/*
 * Turns samples into a power spectrum that the band functions then sum. The constructor windows
 * the samples, transforms them in place and keeps the lower half of the bins, scaled to mean
 * power; bin b stands for the frequency b * bin_hz_.
 */
#include "spectrum.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace audio_test {
namespace {

// In-place radix-2 transform, unscaled; the length must be a power of two, since both the
// reordering and the doubling passes halve or double evenly.
void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    // Adds one to j from the top bit down, carrying towards the low bits: for n = 8, j runs 0, 4,
    // 2, 6, 1, 5, 3, 7.
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    // Swapping only when i < j exchanges each pair once instead of undoing it later.
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0, 0.0);
      for (size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k];
        const auto v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

}  // namespace

Spectrum::Spectrum(const std::vector<float>& samples, double sample_rate)
    : bin_hz_(sample_rate / static_cast<double>(samples.size())) {
  constexpr double coeffs[] = {0.27105140069342, 0.43329793923448, 0.21812299954311, 0.06592544638803,
                               0.01081174209837, 0.00077658482522, 0.00001388721735};
  const size_t n = samples.size();
  std::vector<std::complex<double>> a(n);
  double window_energy = 0.0;
  for (size_t i = 0; i < n; ++i) {
    double w = 0.0;
    for (size_t k = 0; k < 7; ++k) {
      const double sign = k % 2 == 0 ? 1.0 : -1.0;
      w += sign * coeffs[k] * std::cos(2 * std::numbers::pi * static_cast<double>(k * i) / static_cast<double>(n));
    }
    window_energy += w * w;
    a[i] = samples[i] * w;
  }
  fft(a);
  // One-sided: each positive bin stands for itself and its mirror.
  power_.resize(n / 2);
  for (size_t b = 0; b < n / 2; ++b) {
    // By Parseval the squared bins sum to n times the windowed energy, so dividing by n and the
    // window's energy leaves the mean power.
    power_[b] = 2.0 * std::norm(a[b]) / (static_cast<double>(n) * window_energy);
  }
}

double Spectrum::band_power(double lo, double hi) const {
  double sum = 0.0;
  for (size_t b = 0; b < power_.size(); ++b) {
    const double f = static_cast<double>(b) * bin_hz_;
    if (f >= lo && f <= hi) sum += power_[b];
  }
  return sum;
}

double Spectrum::band_power_off_harmonics(double lo, double hi, double f0, double guard_hz) const {
  double sum = 0.0;
  for (size_t b = 0; b < power_.size(); ++b) {
    const double f = static_cast<double>(b) * bin_hz_;
    if (f < lo || f > hi) continue;
    // With f0 = 300, a bin at 740 Hz rounds to 600 and lies 140 Hz off. Bins below f0 / 2 round to
    // 0, so the guard also covers DC.
    const double nearest = std::round(f / f0) * f0;
    if (std::fabs(f - nearest) > guard_hz) sum += power_[b];
  }
  return sum;
}

}  // namespace audio_test
