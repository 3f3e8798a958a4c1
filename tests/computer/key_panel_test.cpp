// The drawer: the lid's slides as the screen shows them step by step, their pace and tones, and
// which key pictures each move draws.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/program_state.h"
#include "computer/key_panel.h"
#include "computer/placement.h"
#include "display/pages.h"
#include "display/pictures.h"
#include "display/stored_key_images.h"
#include "display/stored_pictures.h"
#include "machine/graphics_library.h"
#include "machine/machine.h"
#include "sound/sound_state.h"
#include "tests/sequences/watched_machine.h"

namespace {

constexpr int FIRST_LINE = 292;                 // the drawer picture's top line
constexpr int FIRST_BYTE = 13, LAST_BYTE = 67;  // the bytes of a line that hold x 104-536

// Line `y` of a page under the drawer, as the bytes of its four planes.
std::vector<uint8_t> line_of(const test::Screen& s, int y) {
  std::vector<uint8_t> out;
  for (int p = 0; p < 4; ++p) {
    const auto at = s.planes.begin() + p * test::PAGE_BYTES + y * 80;
    out.insert(out.end(), at + FIRST_BYTE, at + LAST_BYTE + 1);
  }
  return out;
}

// The drawer's part of the screen: lines 292-349.
std::vector<uint8_t> strip(const test::Screen& s) {
  std::vector<uint8_t> out;
  for (int y = FIRST_LINE; y < 350; ++y) {
    const auto line = line_of(s, y);
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}

// The screen as the machine shows it whenever the program waits: the drawer waits for every
// display refresh, so that is each of its steps.
class Drawer : public ::testing::Test {
 protected:
  Drawer() { pcx_select_mode(5); }

  // Page 0 shows one picture of the drawer, page 1 holds another (as the game sets them up).
  void pictures(const uint8_t* shown, const uint8_t* hidden) {
    pcx_show(shown, 20000, 104, 292, 1);
    copy_page_1_to_0();
    pcx_show(hidden, 20000, 104, 292, 1);
  }
  // The drawer's strip in each picture shown, the first one (before any step) included.
  std::vector<std::vector<uint8_t>> strips() const {
    std::vector<std::vector<uint8_t>> out;
    for (const auto& f : m.host.frames)
      if (out.empty() || out.back() != strip(f.screen)) out.push_back(strip(f.screen));
    return out;
  }
  // The tone of each sounding change, in Hz, in order.
  std::vector<int> tone_hz() const {
    std::vector<int> hz;
    for (const auto& e : m.host.speaker_events)
      if (e.sounding && e.divisor != 0) hz.push_back(static_cast<int>(1193181 / e.divisor));
    return hz;
  }
  double seconds() { return static_cast<double>(m.machine.now()) / 1193182.0; }

  test::WatchedMachine m;
};

TEST_F(Drawer, OpensTopDownAtOneStepPerRefreshToARisingTone) {
  pictures(panel_lid_picture, key_panel_picture);
  const test::Screen lid = m.page(0);
  const test::Screen keyboard = m.page(1);
  program.blink_enabled = 1;
  m.host.start_watching();
  const double start = seconds();
  open_key_panel();
  const double took = seconds() - start;

  ASSERT_GE(m.host.frames.size(), 3u);
  // After the first step the keyboard's top line shows, the lid one line lower.
  const test::Screen& first = m.host.frames[1].screen;
  EXPECT_EQ(line_of(first, 298), line_of(keyboard, 298));
  for (int y = 299; y < 350; ++y) EXPECT_EQ(line_of(first, y), line_of(lid, y - 1)) << "line " << y;
  for (int y = FIRST_LINE; y < 298; ++y) EXPECT_EQ(line_of(first, y), line_of(lid, y)) << "line " << y;
  // At the end the screen shows exactly the open drawer.
  EXPECT_EQ(strip(m.page(0)), strip(keyboard));
  // The lid, then 52 steps that change the picture (the 53rd copies what is already there).
  EXPECT_EQ(strips().size(), 53u);
  // 53 steps at 60 a second, then the landing thump.
  EXPECT_NEAR(took, 53.0 / 60.0, 1.0 / 60.0);
  std::vector<int> hz = tone_hz();
  ASSERT_GE(hz.size(), 53u);
  for (int i = 0; i < 53; ++i) EXPECT_NEAR(hz[static_cast<size_t>(i)], 25 + i, 1) << "step " << i;
  EXPECT_GE(hz[53], 299) << "the landing sound follows";
  EXPECT_FALSE(m.host.speaker_events.back().sounding);
  EXPECT_EQ(program.blink_enabled, 1);
}

// A request to end (the window closed, the script's end) that comes while the drawer opens
// ends the program at the next step, not after the whole slide.
TEST_F(Drawer, ARequestToEndIsServedAtTheNextStep) {
  struct End {};
  pictures(panel_lid_picture, key_panel_picture);
  const double start = seconds();
  pc::HostEvent quit;
  quit.type = pc::HostEventType::quit;
  m.host.at(m.machine.now() + 1193182 / 10, quit);  // 0.1 s in
  m.machine.set_quit_handler([] { throw End{}; });
  EXPECT_THROW(open_key_panel(), End);
  m.machine.set_quit_handler(nullptr);
  EXPECT_LT(seconds() - start, 0.1 + 2.0 / 60.0);
}

TEST_F(Drawer, ClosesFromTheBottomEdgeToAFallingTone) {
  pictures(key_panel_picture, panel_lid_picture);
  const test::Screen keyboard = m.page(0);
  const test::Screen lid = m.page(1);
  pcx_show(key_panel_picture, 20000, 104, 292, 1);  // close_key_panel shows the lid itself
  m.host.start_watching();
  const double start = seconds();
  close_key_panel();
  const double took = seconds() - start;

  EXPECT_EQ(strip(m.page(1)), strip(lid));
  const auto shown = strips();
  ASSERT_GE(shown.size(), 3u);
  // The first step that shows anything: the lid's top line at the bottom of the screen.
  test::Screen first = m.page(0);
  for (const auto& f : m.host.frames)
    if (strip(f.screen) == shown[1]) {
      first = f.screen;
      break;
    }
  EXPECT_EQ(line_of(first, 349), line_of(lid, 298));
  for (int y = FIRST_LINE; y < 349; ++y) EXPECT_EQ(line_of(first, y), line_of(keyboard, y)) << "line " << y;
  // The last step leaves the lid's top line at 297, its bottom line also still at 349.
  const test::Screen last = m.page(0);
  for (int y = 297; y < 349; ++y) EXPECT_EQ(line_of(last, y), line_of(lid, y + 1)) << "line " << y;
  EXPECT_EQ(line_of(last, 349), line_of(lid, 349));
  for (int y = FIRST_LINE; y < 297; ++y) EXPECT_EQ(line_of(last, y), line_of(keyboard, y)) << "line " << y;
  EXPECT_NEAR(took, 54.0 / 60.0, 1.0 / 60.0);
  const std::vector<int> hz = tone_hz();
  ASSERT_GE(hz.size(), 54u);
  for (int i = 0; i < 54; ++i) EXPECT_NEAR(hz[static_cast<size_t>(i)], 80 - i, 1) << "step " << i;
}

TEST_F(Drawer, SilentWithTheSoundOff) {
  pictures(panel_lid_picture, key_panel_picture);
  sound.sound_on = 0;
  open_key_panel();
  close_key_panel();
  EXPECT_TRUE(tone_hz().empty());
  EXPECT_EQ(line_of(m.page(0), 349), line_of(m.page(1), 349));
}

TEST_F(Drawer, EachMoveDrawsItsKeysAndTheMouseOnlyWhenThereIsOne) {
  const struct {
    int16_t frame;
    bool mouse;
    std::set<KeyImage> drawn;
  } cases[] = {
      {0, true, {KEY_IMAGE_ARROWS_RELEASED, KEY_IMAGE_LETTERS_RELEASED, KEY_IMAGE_MOUSE_RELEASED}},
      {0, false, {KEY_IMAGE_ARROWS_RELEASED, KEY_IMAGE_LETTERS_RELEASED}},
      {MOVE_UP, true, {KEY_IMAGE_UP_PRESSED}},
      {MOVE_LEFT, true, {KEY_IMAGE_LEFT_PRESSED}},
      {MOVE_ROTATE, true, {KEY_IMAGE_DOWN_PRESSED, KEY_IMAGE_LEFT_BUTTON_PRESSED}},
      {MOVE_ROTATE, false, {KEY_IMAGE_DOWN_PRESSED}},
      {MOVE_RIGHT, false, {KEY_IMAGE_RIGHT_PRESSED}},
      {MOVE_DROP, true, {KEY_IMAGE_SPACE_PRESSED, KEY_IMAGE_RIGHT_BUTTON_PRESSED}},
      {MOVE_DROP, false, {KEY_IMAGE_SPACE_PRESSED}},
  };
  constexpr uint8_t MARK = 13;  // no drawer picture uses it
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << (c.mouse ? " with" : " without") << " a mouse");
    program.mouse_present = c.mouse ? 1 : 0;
    gfx::setactivepage(1);
    gfx::setfillstyle(gfx::SOLID_FILL, MARK);
    gfx::bar(0, 250, 639, 349);
    program.blink_enabled = 1;
    draw_key_illustration(c.frame, KEY_PANEL_ORIGIN_X, KEY_PANEL_ORIGIN_Y);
    EXPECT_EQ(program.blink_enabled, 1);
    int outside = 0;
    std::set<KeyImage> seen;
    for (int y = 250; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) {
        bool in_drawn = false;
        for (int k = 0; k < KEY_IMAGE_COUNT; ++k) {
          const KeyImagePlace& p = KEY_IMAGE_PLACES[k];
          const int px = x - KEY_PANEL_ORIGIN_X - p.dx;
          const int py = y - KEY_PANEL_ORIGIN_Y - p.dy;
          if (px < 0 || px >= p.width || py < 0 || py >= p.height) continue;
          if (c.drawn.count(static_cast<KeyImage>(k)) != 0) in_drawn = true;
          // An image drawn leaves none of the mark inside it.
          if (m.machine.adapter().pixel(pc::GRAPHICS_PAGE1_OFFSET, x, y) != MARK) seen.insert(static_cast<KeyImage>(k));
        }
        if (!in_drawn && m.machine.adapter().pixel(pc::GRAPHICS_PAGE1_OFFSET, x, y) != MARK) ++outside;
      }
    }
    EXPECT_EQ(outside, 0);
    for (KeyImage k : c.drawn) EXPECT_EQ(seen.count(k), 1u) << "image " << k;
  }
}

}  // namespace
