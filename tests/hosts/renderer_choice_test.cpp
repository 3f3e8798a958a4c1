#include <gtest/gtest.h>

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
