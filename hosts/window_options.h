// How the desktop host shows the picture and plays the speaker: remembered in the settings file
// (window_settings.h) and chosen on the command line.
#pragma once

namespace pc {

enum class ScaleMode {
  sharp,    // whole-number nearest-neighbour, then linear to 4:3 (the default)
  integer,  // whole-number factors only, near 4:3
  square,   // square pixels: 640 x 350 as it is in memory
  nearest,  // plain nearest-neighbour to 4:3
};

// How the window's picture is drawn (see host_sdl_video.h).
enum class RendererChoice {
  automatic,  // on the GPU where there is one, else on the CPU
  gpu,        // the accelerated renderer, even a software rasteriser
  software,   // always on the CPU
};

struct AudioOptions {
  int volume_percent = 100;    // 0..100
  bool muted = false;          // start with the sound output silent
  bool speaker_filter = true;  // the small-speaker character filter
  int sample_rate = 48000;
  int buffer_frames = 512;
};

struct WindowOptions {
  int window_width = 0;  // in points out of full screen; 0 x 0: as large as fits comfortably
  int window_height = 0;
  ScaleMode scale = ScaleMode::sharp;
  RendererChoice renderer = RendererChoice::automatic;
  bool fullscreen = false;
  bool mouse_installed = true;
  bool gamepads = true;          // game controllers as the keys of gamepad_map.h
  bool screenshots_raw = false;  // screenshots also as the raw 640x350 picture
  bool mute_unfocused = false;   // the speaker falls silent while the window has no focus
  bool pause_unfocused = false;  // the machine's clock stops while the window has no focus
  AudioOptions audio;
};

}  // namespace pc
