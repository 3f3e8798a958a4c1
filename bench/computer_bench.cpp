// The computer player: one placement search on a half-full well, and a whole demonstration game
// on the headless machine, from the drawer's opening to its closing, against the virtual clock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "common/mouse_calls.h"
#include "common/program_state.h"
#include "computer/computer_state.h"
#include "computer/placement.h"
#include "display/blocks.h"
#include "display/pages.h"
#include "display/pictures.h"
#include "engine/engine_state.h"
#include "engine/well.h"
#include "machine/bios.h"
#include "machine/graphics_library.h"
#include "machine/pc_time.h"
#include "machine/runtime.h"
#include "menus/option_windows.h"
#include "shell/startup.h"
#include "shell/timing.h"
#include "tests/support/test_machine.h"

namespace {

// Ten rows of stack with gaps and a few holes under overhangs, on both pages.
void half_full_well() {
  static const char* const rows[10] = {
      "..........", "#.........", "##......#.", "##.#...##.", "####..###.",
      "####.####.", "#.########", "######.###", "###.######", "#########.",
  };
  gfx::setactivepage(1);
  draw_empty_well();
  display.draw_page = 1;
  for (int16_t r = 0; r < 10; ++r)
    for (int16_t c = 0; c < 10; ++c)
      if (rows[r][c] == '#')
        draw_block(cell_x(static_cast<int16_t>(15 + c)), cell_y(static_cast<int16_t>(14 + r)), block_pattern(3));
  display.draw_page = 0;
  gfx::setactivepage(0);
  copy_page_1_to_0();
}

// The T (kind 7) just in, at its entry cell: 40 trial drops over the byte grid.
void BM_PlanPlacement(benchmark::State& state) {
  test::TestMachine t;
  t.graphics_mode();
  half_full_well();
  engine.current_colour = 7;
  draw_piece(ENTRY_COLUMN, ENTRY_ROW, 7, 0, 1);
  engine.piece_column = ENTRY_COLUMN;
  engine.piece_row = ENTRY_ROW;
  for (auto _ : state) {
    plan_placement(7, 0);
    benchmark::DoNotOptimize(computer.target_column);
  }
}
BENCHMARK(BM_PlanPlacement)->Unit(benchmark::kMicrosecond);

// The start-up steps a game relies on (the rest of start-up draws the opening and the menus).
void prepare_for_a_game(uint32_t seed) {
  pc::seed_random(seed);
  gfx::initgraph();
  pc::set_tick_vector(&blink_tick_handler);
  pcx_select_mode(5);
  program.preview_backdrop.reset(new uint8_t[gfx::imagesize(0, 0, 64, 48)]);
  program.window_backdrop.reset(new uint8_t[WINDOW_BACKDROP_BYTES]);
  program.page_store_a.reset(new uint8_t[PAGE_STORE_BYTES]);
  program.page_store_b.reset(new uint8_t[PAGE_STORE_BYTES]);
  define_all_windows();
  program.mouse_present = static_cast<uint8_t>(mouse_reset() & 0xFF);
  program.demo_mode = 1;
}

// A whole game of the computer's on the headless machine; the figure that matters is how many
// times faster than real time it runs (virtual seconds over wall seconds).
void BM_DemonstrationGame(benchmark::State& state) {
  double virtual_s = 0;
  double wall_s = 0;
  double cpu_s = 0;
  int64_t pieces = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    test::TestMachine t;
    prepare_for_a_game(seed++);
    const pc::PitTime start = t.machine.now();
    const auto wall_start = std::chrono::steady_clock::now();
    const std::clock_t cpu_start = std::clock();
    play_game();
    cpu_s += static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    wall_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    virtual_s += static_cast<double>(t.machine.now() - start) / static_cast<double>(pc::PIT_HZ);
    pieces += engine.pieces_played;
  }
  state.counters["virtual_min_per_game"] = virtual_s / 60.0 / static_cast<double>(state.iterations());
  state.counters["pieces_per_game"] = static_cast<double>(pieces) / static_cast<double>(state.iterations());
  state.counters["times_real_time"] = virtual_s / wall_s;
  state.counters["times_real_time_cpu"] = virtual_s / cpu_s;  // on a machine busy with other work
}
BENCHMARK(BM_DemonstrationGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
