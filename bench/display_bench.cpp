// Costs of the machine's hot paths: rendering a frame, finding what changed, scaling it for the
// window, and moving whole pages through the latches.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "display/font.h"
#include "display/pages.h"
#include "hosts/cpu_scaler.h"
#include "hosts/host_sdl.h"
#include "machine/frame_renderer.h"
#include "machine/shown_screen.h"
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
    pc::render_frame(t.machine.adapter(), t.machine.adapter().text_font(), out.get());
    benchmark::DoNotOptimize(out[1234]);
  }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

// Each way of rendering on its own (0 portable, 1 SSSE3, 2 AVX2), beside the plain store of as
// many bytes, which no way of making them can beat.
void BM_RenderFrameWith(benchmark::State& state) {
  const auto kernel = static_cast<pc::RenderKernel>(state.range(0));
  if (!pc::render_kernel_available(kernel)) {
    state.SkipWithError("not on this processor");
    return;
  }
  test::TestMachine t;
  t.graphics_mode();
  fill_pattern(t.machine.adapter());
  auto out = std::make_unique<uint32_t[]>(640 * 350);
  for (auto _ : state) {
    pc::render_frame_with(kernel, t.machine.adapter(), t.machine.adapter().text_font(), out.get());
    benchmark::DoNotOptimize(out[1234]);
  }
}
BENCHMARK(BM_RenderFrameWith)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_FillFrameMemset(benchmark::State& state) {
  auto out = std::make_unique<uint32_t[]>(640 * 350);
  int value = 0;
  for (auto _ : state) {
    std::memset(out.get(), ++value, 640 * 350 * sizeof(uint32_t));
    benchmark::DoNotOptimize(out[1234]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillFrameMemset)->Unit(benchmark::kMicrosecond);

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

// The check a pump makes at most 60 times a second, when nothing has changed.
void BM_ChangesUnchanged(benchmark::State& state) {
  test::TestMachine t;
  t.graphics_mode();
  fill_pattern(t.machine.adapter());
  pc::ShownScreen shown;
  shown.take_changes(t.machine.adapter(), t.machine.adapter().text_font());
  for (auto _ : state)
    benchmark::DoNotOptimize(shown.take_changes(t.machine.adapter(), t.machine.adapter().text_font()).size());
}
BENCHMARK(BM_ChangesUnchanged)->Unit(benchmark::kMicrosecond);

// The blink of one palette register: where does that colour occur?
void BM_ChangesBlink(benchmark::State& state) {
  test::TestMachine t;
  t.graphics_mode();
  fill_pattern(t.machine.adapter());
  pc::ShownScreen shown;
  shown.take_changes(t.machine.adapter(), t.machine.adapter().text_font());
  for (auto _ : state) {
    t.machine.adapter().palette()[13] ^= 0x3F;
    benchmark::DoNotOptimize(shown.take_changes(t.machine.adapter(), t.machine.adapter().text_font()).size());
  }
}
BENCHMARK(BM_ChangesBlink)->Unit(benchmark::kMicrosecond);

// The whole picture scaled on the CPU into the default window (933 x 700, sharp).
void BM_ScaleWholeWindow(benchmark::State& state) {
  std::vector<uint32_t> frame(640 * 350);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  pc::CpuScaler scaler;
  scaler.configure(pc::ScaleMode::sharp, 933, 700);
  std::vector<uint32_t> window(933 * 700);
  for (auto _ : state) {
    scaler.scale(frame.data(), scaler.output(), window.data(), 933);
    benchmark::DoNotOptimize(window[1234]);
  }
}
BENCHMARK(BM_ScaleWholeWindow)->Unit(benchmark::kMicrosecond);

void BM_CopyPage1To0(benchmark::State& state) {
  test::TestMachine t;
  t.graphics_mode();
  fill_pattern(t.machine.adapter());
  for (auto _ : state) copy_page_1_to_0();
}
BENCHMARK(BM_CopyPage1To0)->Unit(benchmark::kMicrosecond);

}  // namespace
