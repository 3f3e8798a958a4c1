// The SDL host's picture: the 640x350 frame shown in the window at the chosen scaling.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/display_scaling.h"
#include "platform/host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace pc {

enum class ScaleMode;

class SdlVideo {
 public:
  SdlVideo() = default;
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // Starts drawing in `window`; false with a message on standard error if it cannot.
  bool open(SDL_Window* window, ScaleMode mode);
  // A new frame of the shown screen.
  void present(const uint32_t* pixels);
  // Draws the last frame again (the window was resized, uncovered or restored).
  void redraw();
  void set_minimised(bool minimised) { minimised_ = minimised; }
  // Pixels of the 640x350 picture per window point, for the mouse; false before the first
  // picture has a place in the window.
  bool picture_pixels_per_point(double& x, double& y) const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_ = nullptr;
  SDL_Texture* upscaled_ = nullptr;
  int upscaled_w_ = 0;
  int upscaled_h_ = 0;
  ScaleMode mode_{};
  OutputRect out_;
  bool minimised_ = false;
  std::vector<uint32_t> last_frame_ = std::vector<uint32_t>(SCREEN_WIDTH * SCREEN_HEIGHT, 0xFF000000u);
};

}  // namespace pc
