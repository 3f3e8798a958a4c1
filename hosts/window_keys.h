// The keys the window keeps for itself: they work the window, never reach the game, and none of
// them is a key the game reads (function keys the game leaves alone, with Ctrl or Alt).
#pragma once
#include "machine/scancodes.h"

namespace pc {

enum class WindowKeyAction { none, fullscreen, screenshot, mute, mouse_capture };

struct WindowKey {
  Scan scan;
  bool ctrl;
  bool alt;
  WindowKeyAction action;
  const char* name;
};

inline constexpr WindowKey WINDOW_KEYS[] = {
    {Scan::enter, false, true, WindowKeyAction::fullscreen, "Alt+Enter"},
    {Scan::f11, false, false, WindowKeyAction::fullscreen, "F11"},
    {Scan::f5, true, false, WindowKeyAction::screenshot, "Ctrl+F5"},
    {Scan::f8, true, false, WindowKeyAction::mute, "Ctrl+F8"},
    {Scan::f10, true, false, WindowKeyAction::mouse_capture, "Ctrl+F10"},
};

constexpr WindowKeyAction window_key_action(Scan scan, bool ctrl, bool alt) {
  for (const WindowKey& k : WINDOW_KEYS)
    if (k.scan == scan && k.ctrl == ctrl && k.alt == alt) return k.action;
  return WindowKeyAction::none;
}

}  // namespace pc
