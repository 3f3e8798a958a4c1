// Spectral measurements on rendered audio: a windowed FFT and band powers, with full scale 1.0.
#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

namespace audio_test {

class Spectrum {
 public:
  // `samples.size()` must be a power of two. A 7-term Blackman-Harris window keeps the leakage of
  // strong harmonics far below what is measured.
  Spectrum(const std::vector<float>& samples, double sample_rate);

  double bin_hz() const { return bin_hz_; }
  // Mean power of the signal between lo and hi Hz (a full-scale square has power 1).
  double band_power(double lo, double hi) const;
  // The same, leaving out `guard_hz` around every multiple of f0.
  double band_power_off_harmonics(double lo, double hi, double f0, double guard_hz) const;

 private:
  std::vector<double> power_;  // per bin, scaled so that the bins add up to the mean power
  double bin_hz_;
};

inline double decibels(double power_ratio) { return power_ratio > 0 ? 10.0 * std::log10(power_ratio) : -400.0; }

}  // namespace audio_test
