// Costs of the machine's hot paths: presenting a frame and moving whole pages through latches.
#include <benchmark/benchmark.h>

#include <memory>

#include "display/font.h"
#include "display/pages.h"
#include "platform/frame_renderer.h"
#include "tests/support/test_machine.h"

namespace {

void fill_pattern(pc::EgaAdapter& a) {
  for (int p = 0; p < 4; ++p)
    for (uint32_t i = 0; i < pc::PLANE_SIZE; ++i) a.plane(p)[i] = static_cast<uint8_t>(i * 7 + p * 13);
}

void BM_RenderFrame(benchmark::State& state) {
  test::TestMachine t;
  t.graphics_mode();
  fill_pattern(t.machine.adapter());
  auto out = std::make_unique<uint32_t[]>(640 * 350);
  for (auto _ : state) {
    pc::render_frame(t.machine.adapter(), pc::text_mode_font(), out.get());
    benchmark::DoNotOptimize(out[1234]);
  }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

// The 80x25 text screen of mode 3 in the program's font, every cell a different character.
void BM_RenderTextFrame(benchmark::State& state) {
  test::TestMachine t;
  pc::EgaAdapter& a = t.machine.adapter();
  a.set_mode(pc::VIDEO_MODE_TEXT);
  for (int i = 0; i < 2000; ++i) {
    a.text()[2 * i] = static_cast<uint8_t>(i * 7);
    a.text()[2 * i + 1] = static_cast<uint8_t>(i * 13);
  }
  auto out = std::make_unique<uint32_t[]>(640 * 350);
  for (auto _ : state) {
    pc::render_frame(a, font_8x14, out.get());
    benchmark::DoNotOptimize(out[1234]);
  }
}
BENCHMARK(BM_RenderTextFrame)->Unit(benchmark::kMicrosecond);

void BM_PresentUnchanged(benchmark::State& state) {
  test::TestMachine t;
  t.graphics_mode();
  fill_pattern(t.machine.adapter());
  t.machine.present_if_changed();
  for (auto _ : state) t.machine.present_if_changed();  // the check a pump makes 60 times a second
}
BENCHMARK(BM_PresentUnchanged)->Unit(benchmark::kMicrosecond);

void BM_CopyPage1To0(benchmark::State& state) {
  test::TestMachine t;
  t.graphics_mode();
  fill_pattern(t.machine.adapter());
  for (auto _ : state) copy_page_1_to_0();
}
BENCHMARK(BM_CopyPage1To0)->Unit(benchmark::kMicrosecond);

}  // namespace
