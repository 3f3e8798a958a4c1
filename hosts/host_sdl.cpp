#include "hosts/host_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "hosts/audio/step_table.h"
#include "hosts/display_libraries.h"
#include "hosts/end_signals.h"
#include "hosts/host_sdl_gamepad.h"
#include "hosts/host_sdl_keys.h"
#include "hosts/host_sdl_video.h"
#include "hosts/host_sdl_window_features.h"
#include "hosts/mouse_capture.h"
#include "hosts/os/system.h"
#include "hosts/window_settings_keeper.h"
#include "machine/key_layout.h"

extern const int zelmot_icon_size;
extern const uint8_t zelmot_icon_rgba[];

namespace pc {

namespace {
constexpr const char* MOUSE_FREE_NOTE = "mouse free: click in the window or press Ctrl+F10";
// Reading the window system's events costs a handful of system calls even when there are none,
// and the game asks for input many times in each pass of its loops: the queue is filled from
// the window system at most this often, and not again right after a sleep in wait_until, which
// fills it as it wakes (and wakes at once for input).
constexpr uint64_t PUMP_INTERVAL_US = 1000;

bool all_black(const uint32_t* pixels, std::span<const PictureRect> changed) {
  for (const PictureRect& r : changed)
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if ((pixels[y * SCREEN_WIDTH + x] & 0xFFFFFFu) != 0) return false;
  return true;
}
}  // namespace

struct SdlHost::Impl {
  SDL_Window* window = nullptr;
  SdlVideo video;
  uint64_t counter_start = 0;
  uint64_t counter_hz = 1;
  uint64_t last_pump = 0;  // performance counter
  bool signal_quit_sent = false;
  double mickey_x = 0;  // fractions of a mickey carried between motion events
  double mickey_y = 0;
  std::set<Scan> held;
  SdlAudio audio;
  bool audio_open = false;
  SdlGamepads gamepads;
  SdlWindowFeatures features;
  std::deque<HostEvent> queued;  // more events than one SDL event stands for
  MouseCapture capture{false};
  std::string game_note;  // the game's own lasting note in the title
  WindowSettingsKeeper settings;
  std::thread step_table;  // the speaker's table, made while the game starts
  uint64_t opened_at = 0;  // performance counter
  bool shown = false;
  std::vector<SpeakerEvent> early_sound;  // before the audio device opens

  ~Impl() {
    if (step_table.joinable()) step_table.join();
  }

  // The window's size out of full screen, for the settings file.
  void window_resized() {
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    settings.window_resized(w, h, now_counter());
  }
  PitTime now_counter() const {
    const uint64_t ticks = SDL_GetPerformanceCounter() - counter_start;
    return (ticks / counter_hz) * PIT_HZ + (ticks % counter_hz) * PIT_HZ / counter_hz;
  }

  // Relative motion and no host pointer while the game has the mouse; while it is free the
  // title says how to take it back.
  void apply_capture() {
    const bool on = capture.captured();
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
    mickey_x = mickey_y = 0;
    show_notes();
  }
  void show_notes() {
    std::string note = game_note;
    if (capture.free()) note += (note.empty() ? "" : " - ") + std::string(MOUSE_FREE_NOTE);
    features.set_lasting_note(note.empty() ? nullptr : note.c_str());
  }
  // The buttons the game saw go down are let go when the mouse leaves it.
  void release_mouse(uint8_t buttons_held) {
    for (uint8_t button = 0; button < 2; ++button) {
      if (!(buttons_held & (1u << button))) continue;
      HostEvent up;
      up.type = HostEventType::mouse_up;
      up.button = button;
      queued.push_back(up);
    }
    apply_capture();
  }

  // One handler an SDL event class: each makes the machine's event from its SDL event and says
  // whether there is one (the window's own keys, a key repeat, a click that takes the mouse
  // back and the like make none).
  bool window_event(SDL_Event& e, const SdlHost& host, HostEvent& event);
  bool key_event(const SDL_Event& e, const SdlHost& host, HostEvent& event);
  bool motion_event(const SDL_Event& e, HostEvent& event);
  bool button_event(const SDL_Event& e, HostEvent& event);
};

SdlHost::SdlHost(WindowOptions options) : impl_(std::make_unique<Impl>()), options_(options) {
  // The runtime's clock counts local time, as DOS did.
  epoch_at_start_ = os::local_seconds_now();
}

SdlHost::~SdlHost() {
  impl_->settings.finish();
  impl_->audio.close();
  impl_->gamepads.close();
  SDL_Window* window = impl_->window;
  impl_.reset();  // the picture goes before its window
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}

bool SdlHost::open() {
  // The speaker's band-limited step table takes a good ten milliseconds to compute: made
  // meanwhile, while the window opens and the game starts, so that the first picture does not
  // wait for it.
  impl_->step_table = std::thread([] { step_residual_table(); });
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Ending signals are the program's own (end_signals.h), for more signals than SDL's two.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Without a display SDL would fall back to a driver that shows nothing, and the game would run
  // unseen until killed: unless the player names a driver, only those that show a window count.
  // Nor Wayland where it can find no compositor (no WAYLAND_DISPLAY, no XDG_RUNTIME_DIR): its
  // library would print a complaint of its own before the program's message.
  const auto unset = [](const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr || value[0] == '\0';
  };
  const bool no_wayland = unset("WAYLAND_DISPLAY") && unset("XDG_RUNTIME_DIR");
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (name == "wayland" && no_wayland) continue;
    drivers += (drivers.empty() ? "" : ",") + name;
  }
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  // The class docks group the window by: the desktop entry's StartupWMClass.
  os::before_video_starts("zelmot");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    const bool no_display = std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
    const std::string missing = pc::missing_display_libraries(os::can_load_library);
    std::fprintf(stderr, "zelmot: no window could be opened%s%s: %s\n",
                 no_display ? " (neither DISPLAY nor WAYLAND_DISPLAY is set)" : "",
                 missing.empty() ? "" : (" (missing " + missing + ")").c_str(), SDL_GetError());
    return false;
  }
  impl_->counter_start = SDL_GetPerformanceCounter();
  impl_->counter_hz = SDL_GetPerformanceFrequency();

  // A 4:3 window of a whole number of lines per picture row, as large as fits comfortably, unless
  // the settings remember another size (no larger than the screen).
  int height = 700;
  SDL_DisplayMode desktop;
  const bool desktop_known = SDL_GetDesktopDisplayMode(0, &desktop) == 0;
  if (desktop_known) {
    const int rows = std::max(1, (desktop.h * 4 / 5) / SCREEN_HEIGHT);
    height = std::min(rows, 3) * SCREEN_HEIGHT;
  }
  int width = height * 4 / 3;
  if (options_.window_width > 0 && options_.window_height > 0) {
    width = options_.window_width;
    height = options_.window_height;
    if (desktop_known) {
      width = std::min(width, std::max(desktop.w, 640));
      height = std::min(height, std::max(desktop.h, 480));
    }
  }
  // Hidden until the game's first picture: a window that stayed black while the rest of the
  // start-up ran would show nothing sooner.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl_->window = SDL_CreateWindow("Zelmot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (impl_->window == nullptr) {
    std::fprintf(stderr, "zelmot: no window could be opened: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(impl_->window, 640, 480);
  os::watch_session_end(impl_->window);
  if (SDL_Surface* icon =
          SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(zelmot_icon_rgba), zelmot_icon_size, zelmot_icon_size,
                                             32, zelmot_icon_size * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(impl_->window, icon);
    SDL_FreeSurface(icon);
  }
  impl_->video.set_minimised(true);  // until it is shown
  if (!impl_->video.open(impl_->window, options_.scale, options_.renderer)) return false;
  impl_->features.attach(impl_->window, options_);
  impl_->settings.attach(settings_file_, width, height);
  impl_->opened_at = SDL_GetPerformanceCounter();
  return true;
}

void SdlHost::show_window() {
  Impl& impl = *impl_;
  if (impl.shown) return;
  impl.shown = true;
  SDL_ShowWindow(impl.window);
  impl.video.set_minimised(false);
  impl.video.redraw();
  if (options_.gamepads) impl.gamepads.open();
  if (impl.step_table.joinable()) impl.step_table.join();
  impl.audio_open = impl.audio.open(options_.audio, now());
  impl.features.set_audio(impl.audio_open ? &impl.audio : nullptr, raw_now());
  if (impl.audio_open)
    for (const SpeakerEvent& event : impl.early_sound) impl.audio.push(event);
  impl.early_sound.clear();
  impl.early_sound.shrink_to_fit();
  // The game draws its own pointer; the host's is hidden while the game has the mouse.
  impl.capture = MouseCapture(options_.mouse_installed);
  impl.capture.window_opened();
  impl.apply_capture();
}

void SdlHost::show_window_if_late() {
  constexpr uint64_t LONGEST_HIDDEN_MS = 500;
  if (!impl_->shown && SDL_GetPerformanceCounter() - impl_->opened_at >= impl_->counter_hz * LONGEST_HIDDEN_MS / 1000)
    show_window();
}

PitTime SdlHost::raw_now() const { return impl_->now_counter(); }

PitTime SdlHost::now() { return impl_->features.machine_time(raw_now()); }

bool SdlHost::Impl::window_event(SDL_Event& e, const SdlHost& host, HostEvent& event) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: video.set_minimised(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      video.set_minimised(false);
      video.redraw();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      window_resized();
      video.redraw();
      break;
    case SDL_WINDOWEVENT_EXPOSED: video.redraw(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: features.focus_changed(true, host.raw_now()); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      features.focus_changed(false, host.raw_now());
      if (capture.captured()) release_mouse(capture.release());
      // Keys held while the window lost the keyboard would repeat for ever: let them go.
      if (!held.empty()) {
        const Scan s = *held.begin();
        held.erase(held.begin());
        event = HostEvent{};
        event.type = HostEventType::key_up;
        event.scan = s;
        SDL_PushEvent(&e);  // come back for the others
        return true;
      }
      break;
    default: break;
  }
  return false;
}

bool SdlHost::Impl::key_event(const SDL_Event& e, const SdlHost& host, HostEvent& event) {
  const SDL_Scancode sc = e.key.keysym.scancode;
  // The window's own keys; Ctrl+F10 frees or takes the mouse.
  const WindowKeyAction window_key = features.take_key(e.key, host.raw_now());
  if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
    if (window_key == WindowKeyAction::mouse_capture) release_mouse(capture.toggle());
    if (window_key == WindowKeyAction::mute) settings.mute_changed(features.muted());
    if (window_key == WindowKeyAction::fullscreen)
      settings.fullscreen_changed((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0);
  }
  if (window_key != WindowKeyAction::none) return false;
  if (e.key.repeat) return false;  // the emulated keyboard makes its own repeat
  const Scan scan = scan_from_sdl(sc);
  if (scan == Scan::none) return false;
  if (e.type == SDL_KEYDOWN) {
    SDL_Event text;
    event = layout_key_down(scan, layout_label(sc), take_typed_text(e.key, text));
  } else {
    event = HostEvent{};
    event.type = HostEventType::key_up;
    event.scan = scan;
  }
  if (e.type == SDL_KEYDOWN) {
    held.insert(scan);
    video.note_key();
  } else {
    held.erase(scan);
  }
  return true;
}

bool SdlHost::Impl::motion_event(const SDL_Event& e, HostEvent& event) {
  if (!capture.motion_reaches_game()) return false;
  // One mickey per pixel of the 640x350 picture as it is shown.
  double per_point_x = 0;
  double per_point_y = 0;
  if (!video.picture_pixels_per_point(per_point_x, per_point_y)) return false;
  mickey_x += e.motion.xrel * per_point_x;
  mickey_y += e.motion.yrel * per_point_y;
  // Whole mickeys go to the machine, at most a 16-bit count in one event (the conversion
  // of a larger double would be undefined); the fraction is carried, any excess dropped.
  const auto whole = [](double& carry) {
    const double w = std::trunc(carry);
    carry -= w;
    return static_cast<int16_t>(std::clamp(w, double{INT16_MIN}, double{INT16_MAX}));
  };
  const int16_t dx = whole(mickey_x);
  const int16_t dy = whole(mickey_y);
  if (dx == 0 && dy == 0) return false;
  event = HostEvent{};
  event.type = HostEventType::mouse_motion;
  event.dx = dx;
  event.dy = dy;
  return true;
}

bool SdlHost::Impl::button_event(const SDL_Event& e, HostEvent& event) {
  if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return false;
  event = HostEvent{};
  event.type = e.type == SDL_MOUSEBUTTONDOWN ? HostEventType::mouse_down : HostEventType::mouse_up;
  event.button = e.button.button == SDL_BUTTON_LEFT ? 0 : 1;
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    const bool was_captured = capture.captured();
    if (!capture.button_down(event.button)) {
      if (!was_captured) apply_capture();  // the click took the mouse back
      return false;
    }
  } else if (!capture.button_up(event.button)) {
    return false;
  }
  return true;
}

bool SdlHost::poll_event(HostEvent& event) {
  if (!impl_->signal_quit_sent && end_signal_received()) {
    impl_->signal_quit_sent = true;
    event = HostEvent{};
    event.type = HostEventType::quit;
    return true;
  }
  show_window_if_late();
  impl_->features.expire_note(raw_now());
  impl_->settings.poll(raw_now());
  const uint64_t counter = SDL_GetPerformanceCounter();
  if (counter - impl_->last_pump >= impl_->counter_hz * PUMP_INTERVAL_US / 1000000) {
    impl_->last_pump = counter;
    SDL_PumpEvents();
  }
  SDL_Event e;
  for (;;) {
    if (!impl_->queued.empty()) {
      event = impl_->queued.front();
      impl_->queued.pop_front();
      return true;
    }
    if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) break;
    bool taken = false;
    switch (e.type) {
      case SDL_QUIT:
        event = HostEvent{};
        event.type = HostEventType::quit;
        return true;
      case SDL_WINDOWEVENT: taken = impl_->window_event(e, *this, event); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: taken = impl_->key_event(e, *this, event); break;
      case SDL_MOUSEMOTION: taken = impl_->motion_event(e, event); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: taken = impl_->button_event(e, event); break;
      default: impl_->gamepads.handle(e, impl_->queued); break;
    }
    if (taken) return true;
  }
  return false;
}

void SdlHost::wait_until(PitTime deadline) {
  show_window_if_late();
  if (impl_->audio_open) impl_->audio.sleep_if_silent();
  for (;;) {
    const PitTime t = now();
    if (t >= deadline) return;
    if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
    const uint64_t remaining_us = (deadline - t) * 1000000 / PIT_HZ;
    if (remaining_us >= 2000) {
      // Sleep in the event queue, so that input wakes us at once, for the whole wait rounded up
      // to SDL's milliseconds: one wake per deadline, at most a millisecond late. SDL counts the
      // timeout from its own millisecond clock, which may end it just short of the deadline;
      // the rest is slept precisely below.
      const int woken = SDL_WaitEventTimeout(nullptr, static_cast<int>((remaining_us + 999) / 1000));
      impl_->last_pump = SDL_GetPerformanceCounter();
      if (woken == 1) return;
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(remaining_us));
      return;
    }
  }
}

void SdlHost::present(const uint32_t* pixels, std::span<const PictureRect> changed) {
  impl_->features.set_last_frame(pixels);
  impl_->video.present(pixels, changed);
  if (!impl_->shown && !all_black(pixels, changed)) show_window();
}

void SdlHost::set_title(const char* title) { impl_->features.set_game_title(title); }

void SdlHost::set_note(const char* note) {
  impl_->game_note = note != nullptr ? note : "";
  impl_->show_notes();
}

void SdlHost::speaker(const SpeakerEvent& event) {
  if (impl_->audio_open) impl_->audio.push(event);
  else if (!impl_->shown) impl_->early_sound.push_back(event);  // the device opens with the window
}

void show_start_failure(const std::string& text) {
  const std::string message = "zelmot: " + text;
  (void)SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zelmot", message.c_str(), nullptr);
}

}  // namespace pc
