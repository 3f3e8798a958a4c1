// The trace of a run: one line for every piece that comes to rest, so that two runs of the same
// input can be compared line by line (`--trace FILE`).
#pragma once
#include <cstdio>
#include <string>

// Traces into `out` from now on; nullptr turns it off.
void start_piece_trace(std::FILE* out);
// The line of the piece just come to rest (tick, kind, where and how it lies, the counters and
// the random generator's state); nothing when no trace is kept.
void trace_piece_at_rest(uint16_t kind);
// The line as it is written, without its end of line.
std::string piece_trace_line(uint16_t kind);
