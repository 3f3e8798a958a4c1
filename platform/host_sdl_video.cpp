/*
 * Keeps a copy of the newest frame and draws it into the window through an SDL renderer. open must
 * succeed first: it makes the renderer and the frame texture, and paints once. present stores a
 * frame, and redraw uploads and scales the stored one, so a repaint needs no pixels from the
 * caller. Each redraw also records in out_ where the picture landed, which
 * picture_pixels_per_point turns into a scale for the mouse.
 */
#include "platform/host_sdl_video.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/host_sdl.h"

namespace pc {

// Textures belong to their renderer, so they must go before it.
SdlVideo::~SdlVideo() {
  if (upscaled_) SDL_DestroyTexture(upscaled_);
  if (screen_) SDL_DestroyTexture(screen_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool SdlVideo::open(SDL_Window* window, ScaleMode mode) {
  window_ = window;
  mode_ = mode;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    std::fprintf(stderr, "zelmot: cannot draw in the window: %s\n", SDL_GetError());
    return false;
  }
  screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH,
                              SCREEN_HEIGHT);
  SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
  redraw();
  return true;
}

void SdlVideo::present(const uint32_t* pixels) {
  std::copy(pixels, pixels + SCREEN_WIDTH * SCREEN_HEIGHT, last_frame_.begin());
  // While the window is minimised the copy is still updated, so the next redraw shows the newest
  // frame.
  if (!minimised_) redraw();
}

bool SdlVideo::picture_pixels_per_point(double& x, double& y) const {
  int window_w = 1;
  int window_h = 1;
  int drawable_w = 1;
  int drawable_h = 1;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  SDL_GetRendererOutputSize(renderer_, &drawable_w, &drawable_h);
  if (out_.w <= 0 || out_.h <= 0 || window_w <= 0 || window_h <= 0) return false;
  // With 2 drawable pixels per point and a picture 1280 pixels wide, one point is 2 * 640 / 1280 =
  // 1 picture pixel.
  x = (double(drawable_w) / window_w) * SCREEN_WIDTH / out_.w;
  y = (double(drawable_h) / window_h) * SCREEN_HEIGHT / out_.h;
  return true;
}

void SdlVideo::redraw() {
  if (renderer_ == nullptr) return;
  SDL_UpdateTexture(screen_, nullptr, last_frame_.data(), SCREEN_WIDTH * 4);
  int dw = 0;
  int dh = 0;
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  out_ = output_rect(mode_, dw, dh);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect dst{out_.x, out_.y, out_.w, out_.h};
  if (mode_ == ScaleMode::sharp) {
    int fx = 1;
    int fy = 1;
    sharp_factors(out_, fx, fy);
    // The enlarged texture is remade only when it is absent or the whole-number factors change, as
    // they may after a resize.
    if (upscaled_ == nullptr || upscaled_w_ != SCREEN_WIDTH * fx || upscaled_h_ != SCREEN_HEIGHT * fy) {
      if (upscaled_) SDL_DestroyTexture(upscaled_);
      upscaled_w_ = SCREEN_WIDTH * fx;
      upscaled_h_ = SCREEN_HEIGHT * fy;
      upscaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, upscaled_w_,
                                    upscaled_h_);
      if (upscaled_) SDL_SetTextureScaleMode(upscaled_, SDL_ScaleModeLinear);
    }
    if (upscaled_ != nullptr) {
      SDL_SetRenderTarget(renderer_, upscaled_);
      SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderCopy(renderer_, upscaled_, nullptr, &dst);
    } else {
      // Without the enlarged texture the frame is drawn straight to its place.
      SDL_RenderCopy(renderer_, screen_, nullptr, &dst);
    }
  } else {
    SDL_RenderCopy(renderer_, screen_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace pc
