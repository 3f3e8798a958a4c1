/*
 * Keeps a copy of the last frame and brings it to the window through an SDL renderer or through
 * the window's surface. Whether renderer_ is null decides the path at each draw, so dropping the
 * renderer is all it takes to change over. present() copies the changed rectangles into frame_
 * before anything is drawn; because frame_ is complete, redraw(), a new renderer or a switch to
 * the CPU can start from it at any time. open() must come first, as it supplies the window and the
 * scaling mode.
 */
#include "hosts/host_sdl_video.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "hosts/host_sdl.h"
#include "hosts/os/system.h"

namespace pc {

namespace {

// False only where we know there is no GPU to draw with: Linux without a DRM device node,
// where every OpenGL would be a software rasteriser.
bool gpu_device_present() {
#ifdef __linux__
  // With the error code a missing /dev/dri gives an empty loop instead of an exception, and the
  // answer is then false.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    // rfind from position 0 tests the beginning of the name: "renderD128" and "card0" count,
    // "by-path" does not.
    if (name.rfind("render", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

// The OpenGL renderer's own name ("llvmpipe (LLVM 15.0.6, 256 bits)", or a GPU's), from the
// context SDL's OpenGL renderer made current; empty for other renderers.
std::string gl_renderer_name(const SDL_RendererInfo& info) {
  // Six characters are compared, so "opengl", "opengles" and "opengles2" all pass.
  if (std::strncmp(info.name, "opengl", 6) != 0 || SDL_GL_GetCurrentContext() == nullptr) return {};
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned GL_RENDERER_NAME = 0x1F01;
  // Looked up at run time, so the program need not link against an OpenGL library.
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string != nullptr ? get_string(GL_RENDERER_NAME) : nullptr;
  return name != nullptr ? reinterpret_cast<const char*>(name) : std::string{};
}

// True when the surface stores pixels as frame_ does, 0xRRGGBB in 32 bits, so that the scaler can
// write straight into it. The alpha mask is not compared.
bool is_our_pixel_format(const SDL_Surface* s) {
  return s->format->BytesPerPixel == 4 && s->format->Rmask == 0xFF0000u && s->format->Gmask == 0xFF00u &&
         s->format->Bmask == 0xFFu;
}

SDL_Rect sdl_rect(const OutputRect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

}  // namespace

SdlVideo::~SdlVideo() {
  if (const char* stats = std::getenv("ZELMOT_PRESENT_STATS"); stats != nullptr && stats[0] == '1') {
    std::sort(key_to_picture_ms_.begin(), key_to_picture_ms_.end());
    // With an even number of keys this takes the upper of the middle two: of four times, the third
    // smallest.
    const double median = key_to_picture_ms_.empty() ? 0.0 : key_to_picture_ms_[key_to_picture_ms_.size() / 2];
    std::fprintf(stderr,
                 "zelmot: drawn %s; %llu pictures, %.1f window pixels each on average; key to picture in the "
                 "window: median %.2f ms over %zu keys\n",
                 description_.c_str(), static_cast<unsigned long long>(presents_),
                 presents_ != 0 ? static_cast<double>(pixels_sent_) / static_cast<double>(presents_) : 0.0, median,
                 key_to_picture_ms_.size());
  }
  release_renderer();
}

void SdlVideo::note_key() {
  // When several keys come before one picture, the time runs from the first of them.
  if (key_down_at_ == 0) key_down_at_ = SDL_GetPerformanceCounter();
}

// The textures go first because destroying a renderer frees its textures too. Clearing the
// pointers lets this be called again, and a null renderer_ selects the CPU path.
void SdlVideo::release_renderer() {
  if (upscaled_) SDL_DestroyTexture(upscaled_);
  if (screen_) SDL_DestroyTexture(screen_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  upscaled_ = screen_ = nullptr;
  renderer_ = nullptr;
  upscaled_w_ = upscaled_h_ = 0;
}

// True only for a renderer that does not look like software. On false, renderer_ and even screen_
// may still be set: the caller decides whether to keep them or call release_renderer().
bool SdlVideo::open_accelerated() {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) return false;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  max_texture_w_ = info.max_texture_width;
  max_texture_h_ = info.max_texture_height;
  // SDL's OpenGL renderers keep a framebuffer object for every size of target texture drawn
  // to, and it holds on to the last such texture's pixels after SDL_DestroyTexture (a deleted
  // texture is detached only from the framebuffer bound at the time): only a new renderer
  // gives them back.
  targets_outlive_textures_ = std::strncmp(info.name, "opengl", 6) == 0;
  const std::string gl_name = gl_renderer_name(info);
  description_ = std::string("accelerated (") + info.name + (gl_name.empty() ? "" : ", " + gl_name) + ")";
  screen_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH, SCREEN_HEIGHT);
  if (screen_ == nullptr) return false;
  // Nearest keeps the picture's pixels as hard-edged blocks; any smoothing is left to the second
  // step in draw_accelerated().
  SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
  return (info.flags & SDL_RENDERER_SOFTWARE) == 0 && !names_software_rasteriser(gl_name);
}

void SdlVideo::screen_pixels(int& w, int& h) const {
  w = h = 0;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return;
  // The mode may count points where the drawable counts pixels (high-density screens).
  int window_w = 0, window_h = 0, drawable_w = 0, drawable_h = 0;
  if (!window_and_drawable(window_w, window_h, drawable_w, drawable_h)) return;
  // A mode 1440 points wide, with a window of 800 points and 1600 drawable pixels, gives 2880. The
  // product is taken in 64 bits so that it cannot overflow an int.
  w = static_cast<int>(int64_t{mode.w} * drawable_w / window_w);
  h = static_cast<int>(int64_t{mode.h} * drawable_h / window_h);
}

bool SdlVideo::restart_renderer() {
  // open_accelerated() writes a new description, which would lose the cost figure that
  // measure_cost() may have added.
  const std::string description = description_;
  release_renderer();
  // The result is ignored because the path was settled in open(): a software renderer that was
  // asked for is still wanted. What counts is that both objects exist.
  open_accelerated();
  if (renderer_ != nullptr && screen_ != nullptr) {
    description_ = description;
    // The new texture has no picture yet, and later updates bring only changed rectangles, so the
    // whole frame is loaded now.
    SDL_UpdateTexture(screen_, nullptr, frame_.data(), SCREEN_WIDTH * 4);
    return true;
  }
  fall_back_to_cpu(std::string("the accelerated renderer could not be made again: ") + SDL_GetError());
  return false;
}

// Draws nothing itself; the callers follow it with present_cpu({}) to fill the window.
void SdlVideo::fall_back_to_cpu(const std::string& reason) {
  description_ = "CPU (" + reason + ")";
  release_renderer();
  measuring_cost_ = false;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_LogInfo(SDL_LOG_CATEGORY_VIDEO, "zelmot draws %s", description_.c_str());
}

bool SdlVideo::open(SDL_Window* window, ScaleMode mode, RendererChoice choice) {
  window_ = window;
  mode_ = mode;
  bool accelerated = false;
  if (choice == RendererChoice::software) {
    description_ = "CPU (asked for)";
  } else if (choice == RendererChoice::automatic && !gpu_device_present()) {
    description_ = "CPU (no GPU device)";
  } else {
    const bool gpu = open_accelerated();
    // A renderer that looks like software is kept only when the GPU path was asked for by name;
    // the automatic choice also needs `gpu`, and is then measured.
    accelerated = renderer_ != nullptr && screen_ != nullptr && (gpu || choice == RendererChoice::gpu);
    measuring_cost_ = accelerated && choice == RendererChoice::automatic;
    if (!accelerated) {
      // The text is built before release_renderer(), whose SDL calls could replace the error
      // message.
      description_ = renderer_ != nullptr ? "CPU (the renderer was " + description_ + ")"
                                          : std::string("CPU (no accelerated renderer: ") + SDL_GetError() + ")";
      release_renderer();
    }
  }
  if (!accelerated) {
    // The window's own surface, sent to the window system as it is: no OpenGL on the way.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Fetched here so that a window without a surface is reported by open(); present_cpu() would
    // return without a word.
    if (SDL_GetWindowSurface(window_) == nullptr) {
      std::fprintf(stderr, "zelmot: cannot draw in the window: %s\n", SDL_GetError());
      return false;
    }
  }
  SDL_LogInfo(SDL_LOG_CATEGORY_VIDEO, "zelmot draws %s", description_.c_str());
  redraw();
  return true;
}

void SdlVideo::present(const uint32_t* pixels, std::span<const PictureRect> changed) {
  for (const PictureRect& r : changed) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      // Pixels lie row after row without padding: x = 10, y = 2 starts at 2 * 640 + 10 = 1290. The
      // rectangles must lie inside the frame, as nothing is clipped here.
      const size_t at = static_cast<size_t>(y) * SCREEN_WIDTH + static_cast<size_t>(r.x);
      std::copy(pixels + at, pixels + at + r.w, frame_.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  if (minimised_) return;  // drawn again when the window comes back
  if (renderer_ != nullptr) present_accelerated(changed);
  else present_cpu(changed);
  ++presents_;
  // A waiting key is timed after the drawing calls, and its mark is then cleared for the next key.
  // While minimised this is not reached, so the key goes on waiting.
  if (key_down_at_ != 0) {
    key_to_picture_ms_.push_back(static_cast<double>(SDL_GetPerformanceCounter() - key_down_at_) * 1000.0 /
                                 static_cast<double>(SDL_GetPerformanceFrequency()));
    key_down_at_ = 0;
  }
}

void SdlVideo::drawable_size(int& w, int& h) const {
  w = h = 0;
  if (renderer_ != nullptr) {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  } else if (SDL_Surface* s = SDL_GetWindowSurface(window_)) {
    w = s->w;
    h = s->h;
  }
}

bool SdlVideo::window_and_drawable(int& window_w, int& window_h, int& drawable_w, int& drawable_h) const {
  SDL_GetWindowSize(window_, &window_w, &window_h);
  drawable_size(drawable_w, drawable_h);
  return window_w > 0 && window_h > 0;
}

bool SdlVideo::picture_pixels_per_point(double& x, double& y) const {
  int window_w = 0, window_h = 0, drawable_w = 0, drawable_h = 0;
  // Each path keeps its own output rectangle; the other path's may be stale or empty.
  const OutputRect& out = renderer_ != nullptr ? out_ : scaler_.output();
  if (!window_and_drawable(window_w, window_h, drawable_w, drawable_h) || out.w <= 0 || out.h <= 0) return false;
  // Window points become drawable pixels, then picture pixels: 1280 points on 2560 pixels, with
  // the picture 2560 wide, give 2 * 640 / 2560 = 0.5.
  x = (double(drawable_w) / window_w) * SCREEN_WIDTH / out.w;
  y = (double(drawable_h) / window_h) * SCREEN_HEIGHT / out.h;
  return true;
}

void SdlVideo::redraw() {
  if (minimised_) return;  // drawn when the window comes back
  if (renderer_ != nullptr) {
    SDL_UpdateTexture(screen_, nullptr, frame_.data(), SCREEN_WIDTH * 4);
    draw_accelerated();
    return;
  }
  present_cpu({});
}

// An empty `changed` asks for the whole window, which is how redraw() and the fallbacks use it.
void SdlVideo::present_cpu(std::span<const PictureRect> changed) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made again by SDL after a resize
  if (surface == nullptr) return;
  // Worked out before configure() below, after which the sizes would match and a resized surface
  // would get only the changed parts.
  const bool whole =
      changed.empty() || surface->w != scaler_.drawable_width() || surface->h != scaler_.drawable_height();
  if (surface->w != scaler_.drawable_width() || surface->h != scaler_.drawable_height()) {
    scaler_.configure(mode_, surface->w, surface->h);
    converted_.clear();
    converted_.shrink_to_fit();  // a smaller window needs less
  }
  const bool direct = is_our_pixel_format(surface);
  // As large as the surface, so that a region has the same position in both buffers.
  if (!direct) converted_.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));

  std::vector<SDL_Rect> rects;
  auto draw = [&](const OutputRect& region) {
    if (region.w <= 0 || region.h <= 0) return;
    if (direct) {
      // The pitch is in bytes and the scaler is given pixels, four bytes each.
      scaler_.scale(frame_.data(), region, static_cast<uint32_t*>(surface->pixels), surface->pitch / 4);
    } else {
      scaler_.scale(frame_.data(), region, converted_.data(), surface->w);
      const size_t at = static_cast<size_t>(region.y) * static_cast<size_t>(surface->w) + static_cast<size_t>(region.x);
      SDL_ConvertPixels(region.w, region.h, SDL_PIXELFORMAT_ARGB8888, converted_.data() + at, surface->w * 4,
                        surface->format->format,
                        static_cast<uint8_t*>(surface->pixels) + region.y * surface->pitch +
                            region.x * surface->format->BytesPerPixel,
                        surface->pitch);
    }
    rects.push_back(sdl_rect(region));
    pixels_sent_ += static_cast<uint64_t>(region.w) * static_cast<uint64_t>(region.h);
  };

  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  if (whole) {
    // Blackens the borders around the picture, which the scaler's output does not cover.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    draw(scaler_.output());
  } else {
    for (const PictureRect& r : changed) draw(scaler_.affected(r));
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // The surface is unlocked before it is handed over. A whole draw sends the borders as well;
  // otherwise just the regions drawn go out, and none if all were empty.
  if (whole) SDL_UpdateWindowSurface(window_);
  else if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void SdlVideo::present_accelerated(std::span<const PictureRect> changed) {
  // Counts the full output rectangle of the last draw, however little changed, since this path
  // redraws the entire window.
  pixels_sent_ += static_cast<uint64_t>(out_.w) * static_cast<uint64_t>(out_.h);
  for (const PictureRect& r : changed) {
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_UpdateTexture(screen_, &rect,
                      frame_.data() + static_cast<size_t>(r.y) * SCREEN_WIDTH + static_cast<size_t>(r.x),
                      SCREEN_WIDTH * 4);
  }
  draw_accelerated();
}

// Sharp mode draws twice: screen_ is enlarged by whole factors without smoothing into upscaled_,
// which is then fitted to the window with linear filtering, so that only the edges of the enlarged
// pixels blur. Other modes draw screen_ directly.
void SdlVideo::draw_accelerated() {
  int dw = 0;
  int dh = 0;
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  // Worked out anew for each draw, so a resize needs nothing more than a redraw.
  out_ = output_rect(mode_, dw, dh);
  if (mode_ == ScaleMode::sharp) {
    int fx = 1;
    int fy = 1;
    sharp_factors(out_, fx, fy);
    // No larger than the screen the window is on can show (a window many times its size would
    // take gigabytes for pixels nobody sees), nor than the renderer can hold.
    int shown_w = 0;
    int shown_h = 0;
    screen_pixels(shown_w, shown_h);
    limit_sharp_factors(fx, fy, shown_w, shown_h);
    // A limit of 16384 pixels allows a factor of 16384 / 640 = 25. A limit of 0 means the renderer
    // named none.
    if (max_texture_w_ > 0) fx = std::clamp(fx, 1, max_texture_w_ / SCREEN_WIDTH);
    if (max_texture_h_ > 0) fy = std::clamp(fy, 1, max_texture_h_ / SCREEN_HEIGHT);
    // The texture depends on the whole factors alone, so many window sizes can share one and a
    // resize often keeps it.
    if (upscaled_ == nullptr || upscaled_w_ != SCREEN_WIDTH * fx || upscaled_h_ != SCREEN_HEIGHT * fy) {
      // The old texture's pixels go only with the renderer that made it (see open_accelerated).
      if (upscaled_ != nullptr && targets_outlive_textures_ && !restart_renderer()) {
        // The renderer is gone at this point, so the picture is finished on the CPU and the rest
        // of this method must not run.
        present_cpu({});
        return;
      }
      // After a restart this pointer is already null; it is set only where the renderer was kept.
      if (upscaled_) SDL_DestroyTexture(upscaled_);
      upscaled_w_ = SCREEN_WIDTH * fx;
      upscaled_h_ = SCREEN_HEIGHT * fy;
      // If this fails, the picture is drawn from screen_ directly, and the null pointer makes the
      // next draw try again.
      upscaled_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, upscaled_w_, upscaled_h_);
      if (upscaled_) SDL_SetTextureScaleMode(upscaled_, SDL_ScaleModeLinear);
    }
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect dst{out_.x, out_.y, out_.w, out_.h};
  SDL_Texture* source = screen_;
  if (mode_ == ScaleMode::sharp && upscaled_ != nullptr) {
    SDL_SetRenderTarget(renderer_, upscaled_);
    SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
    // The target must go back to the window, or the copy and the present below would not reach it.
    SDL_SetRenderTarget(renderer_, nullptr);
    source = upscaled_;
  }
  SDL_RenderCopy(renderer_, source, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  // Kept last, because measure_cost() may release the renderer and its textures.
  if (measuring_cost_) measure_cost();
}

void SdlVideo::measure_cost() {
  cost_.picture_drawn(os::process_cpu_seconds());
  if (!cost_.decided()) return;
  // The decision is made once; later pictures are not measured, even after a restart of the
  // renderer.
  measuring_cost_ = false;
  char figure[96];
  std::snprintf(figure, sizeof figure, "%.1f ms of CPU a picture over %d", cost_.average_ms(), PresentCost::PICTURES);
  if (!cost_.dear()) {
    description_ += std::string(", ") + figure;
    return;
  }
  fall_back_to_cpu(description_ + " took " + figure);
  if (SDL_GetWindowSurface(window_) == nullptr) {
    std::fprintf(stderr, "zelmot: cannot draw in the window: %s\n", SDL_GetError());
    return;
  }
  // The picture just shown went with the renderer, so the whole window is drawn again from frame_.
  present_cpu({});
}

}  // namespace pc
