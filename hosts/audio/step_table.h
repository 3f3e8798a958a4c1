// The band-limited step: a windowed sinc (Blackman-Harris, 32 taps, cut-off 0.45 of the sample
// rate), integrated and tabulated at fine sub-sample phases. Adding it at each edge of the square
// wave, at the edge's exact time, keeps every tone the timer can make free of audible aliases.
#pragma once
#include <cstddef>

namespace pc {

inline constexpr int STEP_TAPS = 32;         // frames an edge touches
inline constexpr int STEP_CENTRE = 16;       // frames from an edge to the middle of its step
inline constexpr int STEP_PHASES = 512;      // sub-frame phases tabulated; linear in between
inline constexpr double STEP_CUTOFF = 0.45;  // of the sample rate

// Row p (0..STEP_PHASES) is for an edge p/STEP_PHASES of a frame after the start of frame i;
// entry j is what frame i + 1 + j gets, less the plain step that sets in at frame i + 1 +
// STEP_CENTRE. Both ends are zero, so the rows only hold the ringing around the step.
const float* step_residual_table();

}  // namespace pc
