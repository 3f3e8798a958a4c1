// The menu screen on the emulated PC for the menu tests: the painted wall on both pages in the
// menu palette, the windows defined and the buffers reserved as at start-up, and input from a
// script. The script's end is a quit that fails the test, so that a loop that does not return
// cannot hang it.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "display/pages.h"
#include "display/palette.h"
#include "display/pictures.h"
#include "display/stored_pictures.h"
#include "hosts/script.h"
#include "machine/bios.h"
#include "machine/graphics_library.h"
#include "menus/option_windows.h"
#include "tests/support/test_machine.h"

namespace test {

struct ScriptRanOut {};

class MenuTest : public ::testing::Test {
 protected:
  // Starts the machine with the script; "wait 60000" after it ends every test that hangs.
  void start(const std::string& script, bool mouse = true) {
    pc::HeadlessOptions o;
    o.quit_at_end = true;
    o.mouse_installed = mouse;
    std::vector<pc::ScriptAction> actions;
    pc::ScriptError error;
    ASSERT_TRUE(pc::parse_script(script + "\nwait 60000\n", actions, error)) << error.line << ": " << error.message;
    t.reset();  // the old machine goes first: its end puts the program state back
    t = std::make_unique<TestMachine>(o, std::move(actions));
    t->machine.set_quit_handler([] { throw ScriptRanOut{}; });
    t->graphics_mode();
    pc::bios_keyboard_flags() = 0x20;  // NumLock on, as the game forces it
    program.preview_backdrop.reset(new uint8_t[gfx::imagesize(0, 0, 64, 48)]);
    program.window_backdrop.reset(new uint8_t[WINDOW_BACKDROP_BYTES]);
    define_all_windows();
    draw_packed_image(menu_image, 1);
    copy_page_1_to_0();
    set_palette(palette_menu);
    program.mouse_present = mouse ? 0xFF : 0;
    menus.menu_unobstructed = 1;
  }

  uint8_t pixel(int page, int x, int y) const { return t->pixel(page, x, y); }
  std::vector<uint8_t> page(int p) const {
    std::vector<uint8_t> out;
    out.reserve(640 * 350);
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) out.push_back(t->pixel(p, x, y));
    return out;
  }
  // The pixels of two pictures that differ.
  static int differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  }
  uint64_t now_ms() const { return pc::ms_from_pit(t->host.now()); }
  const uint8_t* palette() const { return t->machine.adapter().palette().data(); }

  std::unique_ptr<TestMachine> t;
};

}  // namespace test
