// The window's own features, which the PC never had and the game never sees: the window keys
// (full screen, screenshot, mute), muting or pausing while the window has no focus, and the
// window title that says what the window is doing.
#pragma once
#include <SDL.h>

#include <string>

#include "hosts/host_sdl_audio.h"
#include "hosts/window_keys.h"
#include "hosts/window_options.h"
#include "machine/pc_time.h"

namespace pc {

class SdlWindowFeatures {
 public:
  void attach(SDL_Window* window, const WindowOptions& options);
  // The audio device once the window is shown (nullptr when none opened). The title then says
  // for a few seconds what the player would otherwise not hear of: no sound device, or a start
  // muted (by the remembered setting or --mute).
  void set_audio(SdlAudio* audio, PitTime raw_now);

  // A key event of the window: true when it was a window key (down or up), which the game must not
  // see.
  WindowKeyAction take_key(const SDL_KeyboardEvent& key, PitTime raw_now);
  void focus_changed(bool focused, PitTime raw_now);

  // The machine's clock stands still while paused: the raw clock less all the time paused.
  PitTime machine_time(PitTime raw_now) const;
  bool paused() const { return paused_; }
  bool muted() const { return muted_; }  // by the mute key (or --mute)

  // The picture last shown, for screenshots (the machine keeps it alive).
  void set_last_frame(const uint32_t* pixels) { last_frame_ = pixels; }
  // The game's own title for the window (nullptr: the program's name).
  void set_game_title(const char* title);
  // A note that stays after the title until taken down (nullptr).
  void set_lasting_note(const char* note);
  // Takes down a note in the title once its time is up.
  void expire_note(PitTime raw_now);

 private:
  void toggle_fullscreen();
  void take_screenshot(PitTime raw_now);
  void update_audio();
  void update_title();

  SDL_Window* window_ = nullptr;
  SdlAudio* audio_ = nullptr;
  WindowOptions options_;
  const uint32_t* last_frame_ = nullptr;
  std::string game_title_;
  std::string note_;
  std::string lasting_note_;
  PitTime note_until_ = 0;
  bool muted_ = false;  // by the mute key (or --mute)
  bool focused_ = true;
  bool paused_ = false;
  PitTime paused_at_ = 0;
  PitTime paused_total_ = 0;
};

}  // namespace pc
