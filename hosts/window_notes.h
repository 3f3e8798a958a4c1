// The notes the window's title shows for a few seconds after the program's name: what a player
// at the window would otherwise not know (the window keys' effects, a silent start).
#pragma once

namespace pc {

inline constexpr const char* NOTE_SOUND_OFF = "sound off (Ctrl+F8 turns it on)";
inline constexpr const char* NOTE_SOUND_ON = "sound on";
inline constexpr const char* NOTE_NO_SOUND = "no sound output: the game plays silent";

// The note a window opens with: why it is silent, if it is; else none ("").
inline const char* start_note(bool sound_output, bool muted) {
  if (!sound_output) return NOTE_NO_SOUND;
  return muted ? NOTE_SOUND_OFF : "";
}

}  // namespace pc
