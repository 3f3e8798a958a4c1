// What decides the window's drawing path (see host_sdl_video.h), kept apart from SDL.
#pragma once
#include <string_view>

namespace pc {

// True when an OpenGL renderer's name (its GL_RENDERER string, or SDL's renderer name) is a
// rasteriser that runs on the CPU: llvmpipe, softpipe, SwiftShader, the old swrast, or one that
// says it is software. Drawing the whole window through one of those for every small change
// costs far more than scaling the changed rectangles on the CPU directly.
bool names_software_rasteriser(std::string_view renderer_name);

// What the accelerated path's pictures cost: the processor time of the whole program (a
// renderer may draw on threads of its own, as Wine's Direct3D does) from its first picture to
// the PICTURES-th after it, a picture's share of it. The clock may count only whole scheduler
// ticks of 10 to 16 ms, so a picture alone says nothing. A GPU takes a fraction of a
// millisecond of the processor for a picture; a rasteriser on the CPU that no name gives away
// (Direct3D through Wine on a software OpenGL, Windows' WARP without a GPU driver) takes tens,
// where the CPU path, which scales only the changed rectangles, takes well under one.
class PresentCost {
 public:
  static constexpr int PICTURES = 16;
  static constexpr double DEAR_MS = 4.0;  // a picture's share beyond which the path is dear

  // A picture was drawn when the program had used `cpu_seconds` of the processor.
  void picture_drawn(double cpu_seconds) {
    if (decided()) return;
    if (pictures_ < 0) first_ = cpu_seconds;
    ++pictures_;
    last_ = cpu_seconds;
  }
  bool decided() const { return pictures_ >= PICTURES; }
  double average_ms() const { return pictures_ > 0 ? (last_ - first_) * 1000.0 / pictures_ : 0.0; }
  bool dear() const { return decided() && average_ms() > DEAR_MS; }

 private:
  int pictures_ = -1;  // after the first
  double first_ = 0.0;
  double last_ = 0.0;
};

}  // namespace pc
