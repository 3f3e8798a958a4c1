/*
 * Carries out the window keys, turns loss of focus into a pause or a mute, and keeps the title in
 * step. Methods that change what is heard or shown set the fields first, then call update_audio()
 * or update_title(), which work out the whole result from those fields. Times passed in are of the
 * raw clock, which runs on during a pause; machine_time() derives the game's clock from it.
 */
#include "hosts/host_sdl_window_features.h"

#include <cstdlib>

#include "hosts/host_sdl_keys.h"
#include "hosts/os/system.h"
#include "hosts/screenshot.h"
#include "hosts/window_keys.h"
#include "hosts/window_notes.h"
#include "machine/window_title.h"

namespace pc {

namespace {
constexpr PitTime NOTE_SHOWN = 4 * PIT_HZ;  // how long a note stays in the title
}  // namespace

void SdlWindowFeatures::attach(SDL_Window* window, const WindowOptions& options) {
  window_ = window;
  options_ = options;
  muted_ = options.audio.muted;
  game_title_ = PROGRAM_TITLE;
  update_title();
}

void SdlWindowFeatures::set_audio(SdlAudio* audio, PitTime raw_now) {
  audio_ = audio;
  update_audio();
  // What the player would otherwise not hear of: a silent start, for a reason of its own.
  note_ = start_note(audio != nullptr, muted_);
  note_until_ = raw_now + NOTE_SHOWN;
  update_title();
}

WindowKeyAction SdlWindowFeatures::take_key(const SDL_KeyboardEvent& key, PitTime raw_now) {
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  // Key releases and repeats return their action too, so the caller can tell them from the game's
  // keys, but only the first press acts: a held mute key toggles once.
  const WindowKeyAction action = window_key_action(scan_from_sdl(key.keysym.scancode), ctrl, alt);
  if (action == WindowKeyAction::none || key.type != SDL_KEYDOWN || key.repeat != 0) return action;
  switch (action) {
    case WindowKeyAction::fullscreen: toggle_fullscreen(); break;
    case WindowKeyAction::screenshot: take_screenshot(raw_now); break;
    case WindowKeyAction::mute:
      muted_ = !muted_;
      note_ = muted_ ? NOTE_SOUND_OFF : NOTE_SOUND_ON;
      note_until_ = raw_now + NOTE_SHOWN;
      update_audio();
      update_title();
      break;
    case WindowKeyAction::mouse_capture:  // the host's, which holds the mouse
    case WindowKeyAction::none: break;
  }
  return action;
}

void SdlWindowFeatures::focus_changed(bool focused, PitTime raw_now) {
  // A repeated report of the same focus changes nothing.
  if (focused == focused_) return;
  focused_ = focused;
  if (options_.pause_unfocused) {
    if (!focused && !paused_) {
      paused_ = true;
      paused_at_ = raw_now;
    } else if (focused && paused_) {
      paused_ = false;
      paused_total_ += raw_now - paused_at_;
    }
  }
  update_audio();
  update_title();
}

// Pause at raw 100 and the result stays 100; resume at 160 and paused_total_ becomes 60, so raw
// 170 gives 110. The clock never jumps at either edge.
PitTime SdlWindowFeatures::machine_time(PitTime raw_now) const {
  return (paused_ ? paused_at_ : raw_now) - paused_total_;
}

void SdlWindowFeatures::set_game_title(const char* title) {
  game_title_ = title != nullptr ? std::string(title) : std::string(PROGRAM_TITLE);
  update_title();
}

void SdlWindowFeatures::set_lasting_note(const char* note) {
  lasting_note_ = note != nullptr ? note : "";
  update_title();
}

void SdlWindowFeatures::expire_note(PitTime raw_now) {
  if (note_.empty() || raw_now < note_until_) return;
  note_.clear();
  update_title();
}

void SdlWindowFeatures::toggle_fullscreen() {
  // The desktop flag includes SDL's plain fullscreen bit, so either kind of full screen counts as
  // full and is left.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindowFeatures::take_screenshot(PitTime raw_now) {
  if (last_frame_ == nullptr) return;
  std::string error;
  const std::string path = write_screenshot(os::screenshot_folder(), last_frame_, options_.screenshots_raw, error);
  note_ = path.empty() ? "no screenshot: " + error : "screenshot " + path;
  note_until_ = raw_now + NOTE_SHOWN;
  if (path.empty()) std::fprintf(stderr, "zelmot: %s\n", note_.c_str());
  update_title();
}

void SdlWindowFeatures::update_audio() {
  if (audio_ == nullptr) return;
  // The reasons to be silent are combined afresh, so regaining the focus does not undo the
  // player's own mute.
  audio_->set_muted(muted_ || paused_ || (options_.mute_unfocused && !focused_));
}

void SdlWindowFeatures::update_title() {
  if (window_ == nullptr) return;
  // A pause hides the passing note without clearing it; the note shows again on resuming if its
  // time is not up.
  const std::string_view passing = paused_ ? std::string_view("paused (click the window to go on)") : note_;
  SDL_SetWindowTitle(window_, window_title_text(game_title_, {lasting_note_, passing}).c_str());
}

}  // namespace pc
