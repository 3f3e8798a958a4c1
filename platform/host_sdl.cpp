/*
 * Runs the emulated PC's screen, keyboard, mouse, clock and speaker on SDL 2. A successful open()
 * has to come first: it starts the clock, creates the window, renderer and texture, and tries the
 * sound. After that, poll_event turns SDL's queue into one HostEvent per call, wait_until idles
 * until a deadline or input, and present keeps a copy of each frame and draws it. Redraws
 * triggered by window events reuse that copy. Drawing also records where the picture lies in the
 * window, which mouse motion needs for its scaling.
 */
#include "platform/host_sdl.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <set>
#include <thread>
#include <vector>

#include "platform/display_scaling.h"
#include "platform/end_signals.h"

namespace pc {

namespace {

// SDL scancodes name key positions, not characters, so the player's layout makes no difference
// here. Keys without a counterpart give Scan::none, which poll_event drops.
Scan scan_from_sdl(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    // SDL numbers the letter keys alphabetically, so the offset from A indexes this table; its
    // order must stay a to z.
    static constexpr Scan LETTERS[] = {Scan::a, Scan::b, Scan::c, Scan::d, Scan::e, Scan::f, Scan::g,
                                       Scan::h, Scan::i, Scan::j, Scan::k, Scan::l, Scan::m, Scan::n,
                                       Scan::o, Scan::p, Scan::q, Scan::r, Scan::s, Scan::t, Scan::u,
                                       Scan::v, Scan::w, Scan::x, Scan::y, Scan::z};
    return LETTERS[sc - SDL_SCANCODE_A];
  }
  // SDL places 0 after 9, so the 0 key is nine steps from 1 and becomes digit1 + 9. This needs the
  // ten digit values of Scan to be consecutive in that same order, and the next test needs the
  // same of f1 to f10.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0)
    return static_cast<Scan>(static_cast<int>(Scan::digit1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
    return static_cast<Scan>(static_cast<int>(Scan::f1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_ESCAPE: return Scan::esc;
    case SDL_SCANCODE_MINUS: return Scan::minus;
    case SDL_SCANCODE_EQUALS: return Scan::equals;
    case SDL_SCANCODE_BACKSPACE: return Scan::backspace;
    case SDL_SCANCODE_TAB: return Scan::tab;
    case SDL_SCANCODE_LEFTBRACKET: return Scan::left_bracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Scan::right_bracket;
    case SDL_SCANCODE_RETURN: return Scan::enter;
    case SDL_SCANCODE_LCTRL: return Scan::left_ctrl;
    case SDL_SCANCODE_SEMICOLON: return Scan::semicolon;
    case SDL_SCANCODE_APOSTROPHE: return Scan::apostrophe;
    case SDL_SCANCODE_GRAVE: return Scan::grave;
    case SDL_SCANCODE_LSHIFT: return Scan::left_shift;
    case SDL_SCANCODE_BACKSLASH: return Scan::backslash;
    case SDL_SCANCODE_COMMA: return Scan::comma;
    case SDL_SCANCODE_PERIOD: return Scan::period;
    case SDL_SCANCODE_SLASH: return Scan::slash;
    case SDL_SCANCODE_RSHIFT: return Scan::right_shift;
    case SDL_SCANCODE_KP_MULTIPLY: return Scan::kp_multiply;
    case SDL_SCANCODE_LALT: return Scan::left_alt;
    case SDL_SCANCODE_SPACE: return Scan::space;
    case SDL_SCANCODE_CAPSLOCK: return Scan::caps_lock;
    case SDL_SCANCODE_NUMLOCKCLEAR: return Scan::num_lock;
    case SDL_SCANCODE_SCROLLLOCK: return Scan::scroll_lock;
    case SDL_SCANCODE_KP_7: return Scan::kp7;
    case SDL_SCANCODE_KP_8: return Scan::kp8;
    case SDL_SCANCODE_KP_9: return Scan::kp9;
    case SDL_SCANCODE_KP_MINUS: return Scan::kp_minus;
    case SDL_SCANCODE_KP_4: return Scan::kp4;
    case SDL_SCANCODE_KP_5: return Scan::kp5;
    case SDL_SCANCODE_KP_6: return Scan::kp6;
    case SDL_SCANCODE_KP_PLUS: return Scan::kp_plus;
    case SDL_SCANCODE_KP_1: return Scan::kp1;
    case SDL_SCANCODE_KP_2: return Scan::kp2;
    case SDL_SCANCODE_KP_3: return Scan::kp3;
    case SDL_SCANCODE_KP_0: return Scan::kp0;
    case SDL_SCANCODE_KP_PERIOD: return Scan::kp_period;
    case SDL_SCANCODE_NONUSBACKSLASH: return Scan::iso_backslash;
    case SDL_SCANCODE_F11: return Scan::f11;
    case SDL_SCANCODE_F12: return Scan::f12;
    case SDL_SCANCODE_KP_ENTER: return Scan::grey_enter;
    case SDL_SCANCODE_RCTRL: return Scan::right_ctrl;
    case SDL_SCANCODE_KP_DIVIDE: return Scan::kp_divide;
    case SDL_SCANCODE_RALT: return Scan::right_alt;
    case SDL_SCANCODE_HOME: return Scan::home;
    case SDL_SCANCODE_UP: return Scan::up;
    case SDL_SCANCODE_PAGEUP: return Scan::page_up;
    case SDL_SCANCODE_LEFT: return Scan::left;
    case SDL_SCANCODE_RIGHT: return Scan::right;
    case SDL_SCANCODE_END: return Scan::end;
    case SDL_SCANCODE_DOWN: return Scan::down;
    case SDL_SCANCODE_PAGEDOWN: return Scan::page_down;
    case SDL_SCANCODE_INSERT: return Scan::insert;
    case SDL_SCANCODE_DELETE: return Scan::del;
    default: return Scan::none;
  }
}

// What the key types unshifted on the player's own layout, when that is plain ASCII.
char layout_char(SDL_Scancode sc) {
  const SDL_Keycode k = SDL_GetKeyFromScancode(sc);
  // Keys that type nothing have keycodes far above 0x7F, accented letters lie above it too, and
  // Enter, Esc or Tab lie below 0x20; all of these give 0.
  return (k >= 0x20 && k < 0x7F) ? static_cast<char>(k) : 0;
}

}  // namespace

// The SDL side of the host, kept out of the header. The pointers stay null until open() fills
// them, and the destructor relies on that after a failed open.
struct SdlHost::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screen = nullptr;
  // The enlarged picture of the sharp mode, made by redraw when first needed and replaced when its
  // size changes. Null means there is none, and redraw then copies the screen texture directly.
  SDL_Texture* upscaled = nullptr;
  int upscaled_w = 0;
  int upscaled_h = 0;
  uint64_t counter_start = 0;
  uint64_t counter_hz = 1;
  // The picture to repeat when the window needs repainting without a new frame; opaque black until
  // the first present.
  std::vector<uint32_t> last_frame = std::vector<uint32_t>(SCREEN_WIDTH * SCREEN_HEIGHT, 0xFF000000u);
  bool have_frame = false;
  bool minimised = false;
  bool signal_quit_sent = false;
  // Where the last redraw put the picture, in drawable pixels. Mouse motion divides by its size.
  OutputRect out;
  double mickey_x = 0;  // fractions of a mickey carried between motion events
  double mickey_y = 0;
  // Keys reported down and not yet up, so that losing the focus can release them.
  std::set<Scan> held;
  SdlAudio audio;
  bool audio_open = false;

  void redraw(ScaleMode mode);
};

SdlHost::SdlHost(SdlHostOptions options) : impl_(std::make_unique<Impl>()), options_(options) {
  // The runtime's clock counts local time, as DOS did.
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is the number of seconds east of UTC, daylight saving included: one hour ahead of
  // UTC adds 3600.
  epoch_at_start_ = static_cast<int64_t>(t) + local.tm_gmtoff;
}

// Textures go before their renderer, because destroying a renderer frees its textures and would
// leave these pointers dangling; the renderer goes before its window. SDL_Quit comes last, once
// nothing made through SDL is left.
SdlHost::~SdlHost() {
  impl_->audio.close();
  if (impl_->upscaled) SDL_DestroyTexture(impl_->upscaled);
  if (impl_->screen) SDL_DestroyTexture(impl_->screen);
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_Quit();
}

// Returns false, with a message on stderr, if SDL, the window or both kinds of renderer fail;
// whatever was already made is left to the destructor. Missing sound is no failure: the program
// then runs silent.
bool SdlHost::open() {
  // SDL holds off the screensaver unless told otherwise. Both hints are set before SDL_Init, which
  // acts on them.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Ending signals are the program's own (end_signals.h), for more signals than SDL's two.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "zelmot: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  // Time zero of now(). It must be set before the sound is opened below, since that call passes
  // now().
  impl_->counter_start = SDL_GetPerformanceCounter();
  impl_->counter_hz = SDL_GetPerformanceFrequency();

  // A 4:3 window of a whole number of lines per picture row, as large as fits comfortably.
  int height = 700;
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    // Picture rows are 350, so a 1080-line desktop gives 864 / 350 = 2 and a window of 933 x 700;
    // 1440 lines give 3 and 1400 x 1050. A small desktop still gets 1, and an unknown one keeps
    // the 700 above.
    const int rows = std::max(1, (desktop.h * 4 / 5) / SCREEN_HEIGHT);
    height = std::min(rows, 3) * SCREEN_HEIGHT;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl_->window = SDL_CreateWindow("Zelmot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   height * 4 / 3, height, flags);
  if (impl_->window == nullptr) {
    std::fprintf(stderr, "zelmot: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (impl_->renderer == nullptr) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (impl_->renderer == nullptr) {
    std::fprintf(stderr, "zelmot: cannot draw in the window: %s\n", SDL_GetError());
    return false;
  }
  // The format matches the 0xAARRGGBB words of a frame, so redraw can upload them unconverted.
  impl_->screen = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    SCREEN_WIDTH, SCREEN_HEIGHT);
  SDL_SetTextureScaleMode(impl_->screen, SDL_ScaleModeNearest);
  SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
  impl_->audio_open = impl_->audio.open(options_.audio, now());
  // Shows black until the first frame and fills in the output rectangle, which mouse motion needs.
  impl_->redraw(options_.scale);
  return true;
}

// Time since open() in PIT ticks. Whole seconds and the remainder are converted separately because
// ticks * PIT_HZ would overflow: with a nanosecond counter and about 1.19 MHz, 64 bits would last
// little more than four hours.
PitTime SdlHost::now() {
  const uint64_t ticks = SDL_GetPerformanceCounter() - impl_->counter_start;
  const uint64_t hz = impl_->counter_hz;
  return (ticks / hz) * PIT_HZ + (ticks % hz) * PIT_HZ / hz;
}

// Gives at most one event per call and true if there was one. Window events and ignored input are
// dealt with inside the loop, so false means that the queue is empty.
bool SdlHost::poll_event(HostEvent& event) {
  // An ending signal goes ahead of queued input and is reported as quit just once; without the
  // flag, each further call would return quit again and never reach the queue.
  if (!impl_->signal_quit_sent && end_signal_received()) {
    impl_->signal_quit_sent = true;
    event = HostEvent{};
    event.type = HostEventType::quit;
    return true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        event = HostEvent{};
        event.type = HostEventType::quit;
        return true;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          // While minimised, present only stores its frames; the redraw on return shows the
          // latest.
          case SDL_WINDOWEVENT_MINIMIZED: impl_->minimised = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN: impl_->minimised = false; impl_->redraw(options_.scale); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_EXPOSED: impl_->redraw(options_.scale); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys held while the window lost the keyboard would repeat for ever: let them go.
            if (!impl_->held.empty()) {
              // One call can return only one key, so the focus event is queued again until the set
              // is empty. With two keys held, the first two calls to meet it each release one and
              // the third finds nothing left.
              const Scan s = *impl_->held.begin();
              impl_->held.erase(impl_->held.begin());
              event = HostEvent{};
              event.type = HostEventType::key_up;
              event.scan = s;
              SDL_PushEvent(&e);  // come back for the others
              return true;
            }
            break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const SDL_Scancode sc = e.key.keysym.scancode;
        // Alt+Enter switches between window and full screen, and the press is not passed on.
        // Repeats are swallowed too, or holding the keys would keep flipping the window.
        if (e.type == SDL_KEYDOWN && sc == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
          if (e.key.repeat == 0) {
            const bool full = (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(impl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          }
          break;
        }
        if (e.key.repeat) break;  // the emulated keyboard makes its own repeat
        const Scan scan = scan_from_sdl(sc);
        if (scan == Scan::none) break;
        event = HostEvent{};
        event.type = e.type == SDL_KEYDOWN ? HostEventType::key_down : HostEventType::key_up;
        event.scan = scan;
        event.layout_char = layout_char(sc);
        if (e.type == SDL_KEYDOWN) impl_->held.insert(scan);
        else impl_->held.erase(scan);
        return true;
      }
      case SDL_MOUSEMOTION: {
        // One mickey per pixel of the 640x350 picture as it is shown.
        int window_w = 1;
        int window_h = 1;
        int drawable_w = 1;
        int drawable_h = 1;
        SDL_GetWindowSize(impl_->window, &window_w, &window_h);
        SDL_GetRendererOutputSize(impl_->renderer, &drawable_w, &drawable_h);
        const OutputRect& out = impl_->out;
        // An empty rectangle would make the divisions below divide by zero.
        if (out.w <= 0 || out.h <= 0) break;
        // Motion comes in window units, which differ from drawable pixels on high-density
        // displays. With a window 933 wide, a drawable and picture 1866 wide, and a move of 10: 10
        // * 2 * 640 / 1866 = 6.86, so 6 is sent and 0.86 is carried over.
        impl_->mickey_x += e.motion.xrel * (double(drawable_w) / window_w) * SCREEN_WIDTH / out.w;
        impl_->mickey_y += e.motion.yrel * (double(drawable_h) / window_h) * SCREEN_HEIGHT / out.h;
        // The cast cuts towards zero, so the remainder keeps its sign: -1.5 sends -1 and keeps
        // -0.5. Without the carry, slow movements would be lost entirely.
        const auto dx = static_cast<int16_t>(impl_->mickey_x);
        const auto dy = static_cast<int16_t>(impl_->mickey_y);
        impl_->mickey_x -= dx;
        impl_->mickey_y -= dy;
        if (dx == 0 && dy == 0) break;
        event = HostEvent{};
        event.type = HostEventType::mouse_motion;
        event.dx = dx;
        event.dy = dy;
        return true;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
        event = HostEvent{};
        event.type = e.type == SDL_MOUSEBUTTONDOWN ? HostEventType::mouse_down : HostEventType::mouse_up;
        event.button = e.button.button == SDL_BUTTON_LEFT ? 0 : 1;
        return true;
      default:
        break;
    }
  }
  return false;
}

// Returns at the deadline or earlier when an event is waiting, without saying which; the event
// stays queued for poll_event.
void SdlHost::wait_until(PitTime deadline) {
  for (;;) {
    const PitTime t = now();
    if (t >= deadline) return;
    if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
    const uint64_t remaining_us = (deadline - t) * 1000000 / PIT_HZ;
    // With 5000 us left this waits up to 4 ms, then the loop measures again. Below 2000 us the
    // thread sleeps the rest in one go, and input arriving then waits until it ends.
    if (remaining_us >= 2000) {
      // Sleep in the event queue, so that input wakes us at once; the last millisecond or so is
      // slept precisely below.
      if (SDL_WaitEventTimeout(nullptr, static_cast<int>(remaining_us / 1000 - 1)) == 1) return;
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(remaining_us));
      return;
    }
  }
}

// The pixels are copied, so the caller may reuse its buffer at once; it must hold a full
// SCREEN_WIDTH * SCREEN_HEIGHT.
void SdlHost::present(const uint32_t* pixels) {
  std::copy(pixels, pixels + SCREEN_WIDTH * SCREEN_HEIGHT, impl_->last_frame.begin());
  impl_->have_frame = true;
  if (!impl_->minimised) impl_->redraw(options_.scale);
}

// Uploads the stored frame and paints the whole window. The drawable size is asked for each time,
// so resizing or going full screen needs no other handling.
void SdlHost::Impl::redraw(ScaleMode mode) {
  if (renderer == nullptr) return;
  SDL_UpdateTexture(screen, nullptr, last_frame.data(), SCREEN_WIDTH * 4);
  int dw = 0;
  int dh = 0;
  SDL_GetRendererOutputSize(renderer, &dw, &dh);
  out = output_rect(mode, dw, dh);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  // Blackens the whole drawable, so whatever the picture leaves uncovered shows as black bars.
  SDL_RenderClear(renderer);
  const SDL_Rect dst{out.x, out.y, out.w, out.h};
  if (mode == ScaleMode::sharp) {
    int fx = 1;
    int fy = 1;
    sharp_factors(out, fx, fy);
    // The texture is rebuilt only when the factors change; 2 by 3, for example, needs 1280 x 1050.
    // If creating it failed, the null pointer makes the next redraw try again.
    if (upscaled == nullptr || upscaled_w != SCREEN_WIDTH * fx || upscaled_h != SCREEN_HEIGHT * fy) {
      if (upscaled) SDL_DestroyTexture(upscaled);
      upscaled_w = SCREEN_WIDTH * fx;
      upscaled_h = SCREEN_HEIGHT * fy;
      upscaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, upscaled_w, upscaled_h);
      if (upscaled) SDL_SetTextureScaleMode(upscaled, SDL_ScaleModeLinear);
    }
    if (upscaled != nullptr) {
      // Two steps: the screen texture, set to nearest, is enlarged by whole factors so that every
      // pixel becomes an equal block, then the linear filter fits the result to the output
      // rectangle. The target must be set back to the window in between, or the second copy would
      // not reach it.
      SDL_SetRenderTarget(renderer, upscaled);
      SDL_RenderCopy(renderer, screen, nullptr, nullptr);
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_RenderCopy(renderer, upscaled, nullptr, &dst);
    } else {
      SDL_RenderCopy(renderer, screen, nullptr, &dst);
    }
  } else {
    SDL_RenderCopy(renderer, screen, nullptr, &dst);
  }
  SDL_RenderPresent(renderer);
}

// Without an open audio device, speaker events are dropped.
void SdlHost::speaker(const SpeakerEvent& event) {
  if (impl_->audio_open) impl_->audio.push(event);
}

}  // namespace pc
