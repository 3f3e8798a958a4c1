// What decides the window's drawing path (see host_sdl_video.h), kept apart from SDL.
#pragma once
#include <string_view>

namespace pc {

// True when an OpenGL renderer's name (its GL_RENDERER string, or SDL's renderer name) is a
// rasteriser that runs on the CPU: llvmpipe, softpipe, SwiftShader, the old swrast, or one that
// says it is software. Drawing the whole window through one of those for every small change
// costs far more than scaling the changed rectangles on the CPU directly.
bool names_software_rasteriser(std::string_view renderer_name);

}  // namespace pc
