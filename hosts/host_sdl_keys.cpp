/*
 * Translates keys in two independent ways. scan_from_sdl() goes by the key's position and ignores
 * the player's layout, while layout_label() and take_typed_text() ask SDL what the layout makes of
 * the key. No state is kept here, but take_typed_text() changes SDL's event queue and so must run
 * while its key-down is being handled, before another event is taken.
 */
#include "hosts/host_sdl_keys.h"

namespace pc {

Scan scan_from_sdl(SDL_Scancode sc) {
  // SDL numbers the letters alphabetically and PC scan codes follow the keyboard's rows, so a
  // table is needed: SDL_SCANCODE_C is index 2 and gives Scan::c.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    static constexpr Scan LETTERS[] = {Scan::a, Scan::b, Scan::c, Scan::d, Scan::e, Scan::f, Scan::g, Scan::h, Scan::i,
                                       Scan::j, Scan::k, Scan::l, Scan::m, Scan::n, Scan::o, Scan::p, Scan::q, Scan::r,
                                       Scan::s, Scan::t, Scan::u, Scan::v, Scan::w, Scan::x, Scan::y, Scan::z};
    return LETTERS[sc - SDL_SCANCODE_A];
  }
  // SDL puts 0 after 9, as the PC's digit row does: 1 has offset 0 and 0 has offset 9. This relies
  // on Scan numbering the ten digits consecutively in that order.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0)
    return static_cast<Scan>(static_cast<int>(Scan::digit1) + (sc - SDL_SCANCODE_1));
  // The range stops at F10 because the PC's codes for F11 and F12 do not follow on from it; the
  // switch below has them.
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
    // A key without a PC counterpart here gives Scan::none, which callers must expect.
    default: return Scan::none;
  }
}

uint32_t layout_label(SDL_Scancode sc) {
  // SDL sets the mask bit in keycodes that have no character, such as F1, and codes below 0x20 are
  // control characters. So F1 and Return (13) give 0, while Q on a US layout gives 0x71, 'q'.
  const SDL_Keycode k = SDL_GetKeyFromScancode(sc);
  return (k & SDLK_SCANCODE_MASK) != 0 || k < 0x20 ? 0 : static_cast<uint32_t>(k);
}

const char* take_typed_text(const SDL_KeyboardEvent& key, SDL_Event& storage) {
  // Right Alt by itself does not stop the text, so characters typed with it can still come
  // through.
  if (key.type != SDL_KEYDOWN || (key.keysym.mod & (KMOD_CTRL | KMOD_LALT)) != 0) return "";
  // SDL queues a key's text right behind the key; text further on belongs to a later key (after a
  // dead key, for one), so only the very next event counts.
  if (SDL_PeepEvents(&storage, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || storage.type != SDL_TEXTINPUT)
    return "";
  // The peek left the event in the queue. It is taken out here so that the same text is not met
  // again as an event of its own; being at the front, it is the first text event found.
  SDL_PeepEvents(&storage, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  // The pointer leads into the caller's `storage`, so the text lasts only until that is reused or
  // goes out of scope.
  return storage.text.text;
}

}  // namespace pc
