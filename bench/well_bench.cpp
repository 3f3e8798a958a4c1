// Costs of the well's work per move and per landing: one sideways step of a piece (erase on
// page 1, the pixel test, the new picture and its 96x84 copy to page 0) and the row tests.
#include <benchmark/benchmark.h>

#include "common/program_state.h"
#include "display/pages.h"
#include "engine/catalogue.h"
#include "engine/engine_state.h"
#include "engine/well.h"
#include "machine/graphics_library.h"
#include "tests/support/test_machine.h"

namespace {

void BM_PieceStepSideways(benchmark::State& state) {
  test::TestMachine t;
  t.graphics_mode();
  gfx::setactivepage(1);
  draw_empty_well();
  gfx::setactivepage(0);
  copy_page_1_to_0();
  engine.current_colour = 12;
  int16_t column = 18;
  int16_t d = 1;
  for (auto _ : state) {
    draw_piece(column, 10, 12, 0, 0);
    if (!piece_fits(static_cast<int16_t>(column + d), 10, 12, 0)) d = static_cast<int16_t>(-d);
    column = static_cast<int16_t>(column + d);
    draw_piece(column, 10, 12, 0, 1);
  }
}
BENCHMARK(BM_PieceStepSideways)->Unit(benchmark::kMicrosecond);

void BM_RowTests(benchmark::State& state) {
  test::TestMachine t;
  t.graphics_mode();
  draw_empty_well();
  for (auto _ : state) {
    for (int16_t r = 4; r <= 23; ++r) {
      benchmark::DoNotOptimize(row_is_full(r));
      benchmark::DoNotOptimize(row_is_empty(r));
    }
  }
}
BENCHMARK(BM_RowTests)->Unit(benchmark::kMicrosecond);

}  // namespace
