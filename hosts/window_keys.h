// The keys the window keeps for itself: they work the port, never reach the game, and none of
// them is a key the game reads (function keys the game leaves alone, with Ctrl or Alt).
#pragma once
#include "machine/scancodes.h"

namespace pc {

enum class PortAction { none, fullscreen, screenshot, mute, mouse_capture };

struct PortKey {
  Scan scan;
  bool ctrl;
  bool alt;
  PortAction action;
  const char* name;
};

inline constexpr PortKey PORT_KEYS[] = {
    {Scan::enter, false, true, PortAction::fullscreen, "Alt+Enter"},
    {Scan::f11, false, false, PortAction::fullscreen, "F11"},
    {Scan::f5, true, false, PortAction::screenshot, "Ctrl+F5"},
    {Scan::f8, true, false, PortAction::mute, "Ctrl+F8"},
    {Scan::f10, true, false, PortAction::mouse_capture, "Ctrl+F10"},
};

constexpr PortAction port_action(Scan scan, bool ctrl, bool alt) {
  for (const PortKey& k : PORT_KEYS)
    if (k.scan == scan && k.ctrl == ctrl && k.alt == alt) return k.action;
  return PortAction::none;
}

}  // namespace pc
