#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hosts/renderer_choice.h"
#include "shell/command_line.h"

namespace {

// The names OpenGL drivers give: the window draws on the CPU for the rasterisers that run there,
// and keeps the accelerated renderer for every real GPU.
TEST(RendererChoice, SoftwareRasterisersAreKnownByTheirNames) {
  const struct {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"Mesa X11 swrast", true},
      {"GDI Generic software renderer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7, DRM 3.49)", false},
      {"Apple M1", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(pc::names_software_rasteriser(c.name), c.software) << c.name;
}

// The cost of the accelerated path as a clock of whole scheduler ticks shows it: a GPU's
// pictures keep it, a rasteriser on the CPU that no name gives away loses it, and nothing is
// decided before the pictures measured are all in.
TEST(RendererChoice, PicturesThatCostTheProcessorDearlyLeaveTheAcceleratedPath) {
  const struct {
    const char* what;
    double ms_a_picture;  // the program's processor time from one picture to the next
    double tick_ms;       // the clock's step
    bool dear;
  } cases[] = {
      {"a GPU, a precise clock", 0.3, 0.0, false},           {"a GPU, a 10 ms clock", 0.3, 10.0, false},
      {"a GPU, Windows' 15.6 ms clock", 0.8, 15.625, false}, {"Direct3D on Wine's software OpenGL", 31.0, 10.0, true},
      {"WARP, a small window", 9.0, 15.625, true},
  };
  for (const auto& c : cases) {
    pc::PresentCost cost;
    double used_ms = 123.4;  // what the start-up took
    const auto reading = [&] { return (c.tick_ms > 0 ? std::floor(used_ms / c.tick_ms) * c.tick_ms : used_ms) / 1000; };
    for (int picture = 0; picture <= pc::PresentCost::PICTURES; ++picture) {
      EXPECT_FALSE(cost.decided()) << c.what << ", picture " << picture;
      EXPECT_FALSE(cost.dear()) << c.what << ", picture " << picture;
      cost.picture_drawn(reading());
      used_ms += c.ms_a_picture;
    }
    EXPECT_TRUE(cost.decided()) << c.what;
    EXPECT_EQ(cost.dear(), c.dear) << c.what << ": " << cost.average_ms() << " ms";
    cost.picture_drawn(reading() + 10.0);  // after the decision nothing counts
    EXPECT_EQ(cost.dear(), c.dear) << c.what;
  }
}

TEST(RendererChoice, CommandLineTakesAutoGpuOrSoftware) {
  const struct {
    const char* value;
    bool ok;
    pc::RendererChoice choice;
  } cases[] = {
      {"auto", true, pc::RendererChoice::automatic},
      {"gpu", true, pc::RendererChoice::gpu},
      {"software", true, pc::RendererChoice::software},
      {"opengl", false, pc::RendererChoice::automatic},
  };
  for (const auto& c : cases) {
    const char* argv[] = {"zelmot.exe", "--renderer", c.value};
    CommandLine cl;
    std::string error;
    EXPECT_EQ(parse_command_line(3, argv, cl, error), c.ok) << c.value;
    if (c.ok) EXPECT_EQ(cl.window.renderer, c.choice) << c.value;
    else EXPECT_NE(error.find("--renderer"), std::string::npos) << error;
  }
  const char* missing[] = {"zelmot.exe", "--renderer"};
  CommandLine cl;
  std::string error;
  EXPECT_FALSE(parse_command_line(2, missing, cl, error));
  EXPECT_NE(std::string(usage_text()).find("--renderer"), std::string::npos);
}

}  // namespace
