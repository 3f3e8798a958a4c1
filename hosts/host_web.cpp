#include "hosts/host_web.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "machine/window_title.h"

namespace pc {

namespace {

WebHost* the_host = nullptr;

// clang-format off
EM_JS(double, web_local_epoch_seconds, (), {
  const now = new Date();
  return Math.floor(now.getTime() / 1000) - now.getTimezoneOffset() * 60;
});
// clang-format on

// The whole picture as the canvas takes it, and the rectangle of it that changed.
// clang-format off
EM_JS(void, web_present, (const uint8_t* rgba, int x, int y, int w, int h), {
  if (Module.zelmotPresent) Module.zelmotPresent(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 350 * 4), x, y, w, h);
});
// clang-format on

// The tab's title, and the note the page shows beside the canvas.
// clang-format off
EM_JS(void, web_set_title, (const char* title, const char* note), {
  document.title = UTF8ToString(title);
  if (Module.zelmotNote) Module.zelmotNote(UTF8ToString(note));
});
// clang-format on

// clang-format off
EM_JS(int, web_audio_rate, (), { return Module.zelmotAudioRate ? Module.zelmotAudioRate() : 0; });

// A block of the speaker's sound for the page's player.
EM_JS(void, web_audio_post, (const float* samples, int frames), {
  if (Module.zelmotAudioBlock) Module.zelmotAudioBlock(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames));
});
// clang-format on

std::string game_title(PROGRAM_TITLE);
std::string note_text;

// Behind a disguise the page shows no note either.
void show_title() {
  const bool disguised = game_title != PROGRAM_TITLE;
  web_set_title(window_title_text(game_title, {note_text}).c_str(), disguised ? "" : note_text.c_str());
}

}  // namespace

WebHost::WebHost(const WindowOptions& options)
    : options_(options),
      start_ms_(emscripten_get_now()),
      epoch_at_start_(static_cast<int64_t>(web_local_epoch_seconds())),
      rgba_(std::make_unique<uint8_t[]>(SCREEN_WIDTH * SCREEN_HEIGHT * 4)) {
  audio_.configure(options.audio);
  the_host = this;
}

WebHost::~WebHost() { the_host = nullptr; }

PitTime WebHost::now() {
  // Milliseconds with a fraction, as the browser gives them, to the PC's timer clocks.
  const double ms = emscripten_get_now() - start_ms_;
  return static_cast<PitTime>(std::max(0.0, ms) * (PIT_HZ / 1000.0));
}

bool WebHost::poll_event(HostEvent& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  return true;
}

void WebHost::wait_until(PitTime deadline) {
  if (idle_hook_ != nullptr) idle_hook_();
  for (;;) {
    const int rate = web_audio_rate();
    if (rate > 0 && !audio_ready_) {
      audio_.started(rate, now());
      audio_ready_ = true;
    }
    const bool sounding = audio_.pump(now(), &web_audio_post);
    if (!events_.empty()) return;
    const PitTime t = now();
    if (t >= deadline) return;
    // Yield to the browser until the deadline; while a sound plays, wake often enough to feed it.
    double ms = static_cast<double>(deadline - t) * 1000.0 / PIT_HZ;
    if (sounding) ms = std::min(ms, 8.0);
    emscripten_sleep(static_cast<unsigned>(std::ceil(ms)));
    if (!events_.empty() || now() >= deadline) {
      audio_.pump(now(), &web_audio_post);
      return;
    }
  }
}

void WebHost::present(const uint32_t* pixels, std::span<const PictureRect> changed) {
  // Only the changed rectangles are converted; the rest of the canvas's copy is still right.
  uint8_t* out = rgba_.get();
  for (const PictureRect& r : changed) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) {
        const int i = y * SCREEN_WIDTH + x;
        const uint32_t p = pixels[i];
        out[4 * i] = static_cast<uint8_t>(p >> 16);
        out[4 * i + 1] = static_cast<uint8_t>(p >> 8);
        out[4 * i + 2] = static_cast<uint8_t>(p);
        out[4 * i + 3] = 0xFF;
      }
    }
  }
  const PictureRect all = bounding_rect(changed);
  if (all.w > 0 && all.h > 0) web_present(out, all.x, all.y, all.w, all.h);
}

void WebHost::speaker(const SpeakerEvent& event) { audio_.push(event); }

void WebHost::set_title(const char* title) {
  game_title = title != nullptr ? std::string(title) : std::string(PROGRAM_TITLE);
  show_title();
}

void WebHost::set_note(const char* note) {
  note_text = note != nullptr ? note : "";
  show_title();
}

}  // namespace pc

// The page's input, called from its event handlers. Scan codes are the PC's (80h added for a
// grey key), characters what the key types unshifted on the player's layout.
extern "C" {

EMSCRIPTEN_KEEPALIVE void zelmot_key(int down, int scan, int character) {
  if (pc::the_host == nullptr || scan <= 0 || scan > 0xFF) return;
  pc::HostEvent e;
  e.type = down ? pc::HostEventType::key_down : pc::HostEventType::key_up;
  e.scan = static_cast<pc::Scan>(scan);
  e.layout_char = static_cast<char>(character & 0x7F);
  pc::the_host->queue(e);
}

EMSCRIPTEN_KEEPALIVE void zelmot_mouse_motion(int dx, int dy) {
  if (pc::the_host == nullptr) return;
  pc::HostEvent e;
  e.type = pc::HostEventType::mouse_motion;
  e.dx = static_cast<int16_t>(std::clamp(dx, -32768, 32767));
  e.dy = static_cast<int16_t>(std::clamp(dy, -32768, 32767));
  pc::the_host->queue(e);
}

EMSCRIPTEN_KEEPALIVE void zelmot_mouse_button(int down, int button) {
  if (pc::the_host == nullptr || (button != 0 && button != 1)) return;
  pc::HostEvent e;
  e.type = down ? pc::HostEventType::mouse_down : pc::HostEventType::mouse_up;
  e.button = static_cast<uint8_t>(button);
  pc::the_host->queue(e);
}

}  // extern "C"
