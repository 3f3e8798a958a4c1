// The SDL host's picture: the 640x350 frame shown in the window at the chosen scaling, by one
// of two paths.
//
// - The CPU path scales only the changed rectangles into the window's own surface and hands
//   just those to the window system. It is chosen wherever the renderer would be a software
//   rasteriser (no GPU), where drawing the whole window through software OpenGL for a blink of
//   a few pixels costs a large share of a core.
// - The accelerated path keeps the frame in a texture (updated in the changed rectangles) and
//   draws the window on the GPU. Chosen by itself (`--renderer auto`) it is measured over
//   its first pictures and left for the CPU path when they cost the processor dearly.
// Both draw only when something changed, or when the window asks (resized, uncovered).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hosts/cpu_scaler.h"
#include "hosts/display_scaling.h"
#include "hosts/renderer_choice.h"
#include "machine/host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace pc {

enum class ScaleMode;
enum class RendererChoice;

class SdlVideo {
 public:
  SdlVideo() = default;
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // Starts drawing in `window`; false with a message on standard error if it cannot.
  bool open(SDL_Window* window, ScaleMode mode, RendererChoice choice);
  // A new frame of the shown screen; only `changed` differs from the last one.
  void present(const uint32_t* pixels, std::span<const PictureRect> changed);
  // Draws the last frame again, all of it (the window was resized, uncovered or restored).
  void redraw();
  // While minimised (or not shown yet) nothing is drawn; the frame is kept for the way back.
  void set_minimised(bool minimised) { minimised_ = minimised; }
  // Pixels of the 640x350 picture per window point, for the mouse; false before the picture
  // has a place in the window.
  bool picture_pixels_per_point(double& x, double& y) const;
  // A key went down: the time until the next picture reaches the window is noted. With
  // ZELMOT_PRESENT_STATS=1 in the environment, the path, the pictures and the median of those
  // times go to standard error at the end.
  void note_key();

 private:
  bool open_accelerated();
  void drawable_size(int& w, int& h) const;
  // The window's size in points and its drawable's in pixels; false while the window has no size.
  bool window_and_drawable(int& window_w, int& window_h, int& drawable_w, int& drawable_h) const;
  void present_cpu(std::span<const PictureRect> changed);
  void present_accelerated(std::span<const PictureRect> changed);
  void draw_accelerated();
  // Counts the picture just drawn in the cost of the accelerated path; once that is known,
  // keeps the path or leaves it.
  void measure_cost();
  void release_renderer();
  // Leaves the accelerated path for the CPU path, for `reason`.
  void fall_back_to_cpu(const std::string& reason);
  // A new renderer in place of the old one, which frees every texture the old one kept; false,
  // with the CPU path chosen, if none can be made.
  bool restart_renderer();
  // The size in drawable pixels of the screen the window is on; 0 x 0 if unknown.
  void screen_pixels(int& w, int& h) const;

  SDL_Window* window_ = nullptr;
  ScaleMode mode_{};
  std::string description_;
  bool minimised_ = false;
  std::vector<uint32_t> frame_ = std::vector<uint32_t>(SCREEN_WIDTH * SCREEN_HEIGHT, 0xFF000000u);

  // Accelerated path.
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_ = nullptr;
  SDL_Texture* upscaled_ = nullptr;
  int upscaled_w_ = 0;
  int upscaled_h_ = 0;
  int max_texture_w_ = 0;
  int max_texture_h_ = 0;
  bool targets_outlive_textures_ = false;  // see open_accelerated
  OutputRect out_;
  bool measuring_cost_ = false;  // chosen by itself: kept only if its pictures are cheap
  PresentCost cost_;

  // Figures for ZELMOT_PRESENT_STATS.
  uint64_t key_down_at_ = 0;  // performance counter; 0: no key waiting for a picture
  std::vector<double> key_to_picture_ms_;
  uint64_t presents_ = 0;
  uint64_t pixels_sent_ = 0;  // window pixels handed to the window system

  // CPU path.
  CpuScaler scaler_;
  std::vector<uint32_t> converted_;  // scaled pixels, when the window's format is not ours
};

}  // namespace pc
