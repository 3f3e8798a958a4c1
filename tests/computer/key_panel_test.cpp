// The drawer: the lid's slides as the screen shows them step by step, their pace and tones, and
// which key pictures each move draws.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <vector>

#include "common/program_state.h"
#include "computer/key_panel.h"
#include "computer/placement.h"
#include "display/pages.h"
#include "display/pictures.h"
#include "display/stored_key_images.h"
#include "display/stored_pictures.h"
#include "platform/graphics_library.h"
#include "platform/host_headless.h"
#include "platform/machine.h"
#include "shell/program_reset.h"
#include "sound/sound_state.h"

namespace {

constexpr int FIRST_LINE = 292;  // the drawer picture's top line

constexpr int FIRST_BYTE = 13, LAST_BYTE = 67;  // the bytes of a line that hold x 104-536
constexpr int LINE_BYTES = 4 * (LAST_BYTE - FIRST_BYTE + 1);

// Lines 292-349 of a page under the drawer, as the bytes of the four planes.
using Strip = std::vector<uint8_t>;

// A headless host that keeps every picture of the drawer's strip the screen shows while the
// program waits: the drawer waits for each display refresh, so that is every step.
class StripTakingHost final : public pc::Host {
 public:
  StripTakingHost() : inner_({}, options()) {}
  void attach(pc::Machine* m) {
    machine_ = m;
    inner_.attach(m);
  }

  pc::PitTime now() override { return inner_.now(); }
  int64_t epoch_seconds_at_start() override { return inner_.epoch_seconds_at_start(); }
  bool poll_event(pc::HostEvent& e) override { return inner_.poll_event(e); }
  void wait_until(pc::PitTime deadline) override {
    const Strip s = strip(0);
    if (strips.empty() || strips.back() != s) strips.push_back(s);
    inner_.wait_until(deadline);
  }
  void on_poll() override { inner_.on_poll(); }
  void present(const uint32_t* pixels, std::span<const pc::PictureRect> changed) override {
    inner_.present(pixels, changed);
  }
  bool shows_frames() const override { return inner_.shows_frames(); }
  void speaker(const pc::SpeakerEvent& e) override { tones.push_back(e); }

  Strip strip(int page) const {
    Strip s;
    const int base = page ? pc::GRAPHICS_PAGE1_OFFSET : 0;
    for (int y = FIRST_LINE; y < 350; ++y)
      for (int p = 0; p < 4; ++p) {
        const uint8_t* line = machine_->adapter().plane(p) + base + y * 80;
        s.insert(s.end(), line + FIRST_BYTE, line + LAST_BYTE + 1);
      }
    return s;
  }

  std::vector<Strip> strips;
  std::vector<pc::SpeakerEvent> tones;

 private:
  static pc::HeadlessOptions options() {
    pc::HeadlessOptions o;
    o.quit_at_end = false;
    return o;
  }
  pc::HeadlessHost inner_;
  pc::Machine* machine_ = nullptr;
};

// Line `line` (292..349) of a strip.
Strip line_of(const Strip& s, int line) {
  const auto at = s.begin() + (line - FIRST_LINE) * LINE_BYTES;
  return Strip(at, at + LINE_BYTES);
}

class Drawer : public ::testing::Test {
 protected:
  Drawer() : machine(host) {
    host.attach(&machine);
    pc::install_machine(&machine);
    reset_program_state();
    gfx::initgraph();
    pcx_select_mode(5);
  }
  ~Drawer() override { pc::install_machine(nullptr); }

  // Page 0 shows one picture of the drawer, page 1 holds another (as the game sets them up).
  void pictures(const uint8_t* shown, const uint8_t* hidden) {
    pcx_show(shown, 20000, 104, 292, 1);
    copy_page_1_to_0();
    pcx_show(hidden, 20000, 104, 292, 1);
  }
  // The tone of each sounding change, in Hz, in order.
  std::vector<int> tone_hz() const {
    std::vector<int> hz;
    for (const auto& e : host.tones)
      if (e.sounding && e.divisor != 0) hz.push_back(static_cast<int>(1193181 / e.divisor));
    return hz;
  }
  double seconds() { return static_cast<double>(host.now()) / 1193182.0; }

  StripTakingHost host;
  pc::Machine machine;
};

TEST_F(Drawer, OpensTopDownAtOneStepPerRefreshToARisingTone) {
  pictures(panel_lid_picture, key_panel_picture);
  const Strip lid = host.strip(0);
  const Strip keyboard = host.strip(1);
  program.blink_enabled = 1;
  const double start = seconds();
  open_key_panel();
  const double took = seconds() - start;

  ASSERT_GE(host.strips.size(), 3u);
  // After the first step the keyboard's top line shows, the lid one line lower.
  const Strip& first = host.strips[1];
  EXPECT_EQ(line_of(first, 298), line_of(keyboard, 298));
  for (int y = 299; y < 350; ++y) EXPECT_EQ(line_of(first, y), line_of(lid, y - 1)) << "line " << y;
  for (int y = FIRST_LINE; y < 298; ++y) EXPECT_EQ(line_of(first, y), line_of(lid, y)) << "line " << y;
  // At the end the screen shows exactly the open drawer.
  EXPECT_EQ(host.strip(0), keyboard);
  // The lid, then 52 steps that change the picture (the 53rd copies what is already there).
  EXPECT_EQ(host.strips.size(), 53u);
  // 53 steps at 60 a second, then the landing thump.
  EXPECT_NEAR(took, 53.0 / 60.0, 1.0 / 60.0);
  std::vector<int> hz = tone_hz();
  ASSERT_GE(hz.size(), 53u);
  for (int i = 0; i < 53; ++i) EXPECT_NEAR(hz[static_cast<size_t>(i)], 25 + i, 1) << "step " << i;
  EXPECT_GE(hz[53], 299) << "the landing sound follows";
  EXPECT_FALSE(host.tones.back().sounding);
  EXPECT_EQ(program.blink_enabled, 1);
}

TEST_F(Drawer, ClosesFromTheBottomEdgeToAFallingTone) {
  pictures(key_panel_picture, panel_lid_picture);
  const Strip keyboard = host.strip(0);
  const Strip lid = host.strip(1);
  pcx_show(key_panel_picture, 20000, 104, 292, 1);  // close_key_panel shows the lid itself
  const double start = seconds();
  close_key_panel();
  const double took = seconds() - start;

  EXPECT_EQ(host.strip(1), lid);
  ASSERT_GE(host.strips.size(), 3u);
  // The first step that shows anything: the lid's top line at the bottom of the screen.
  const Strip& first = host.strips[1];
  EXPECT_EQ(line_of(first, 349), line_of(lid, 298));
  for (int y = FIRST_LINE; y < 349; ++y) EXPECT_EQ(line_of(first, y), line_of(keyboard, y)) << "line " << y;
  // The last step leaves the lid's top line at 297, its bottom line also still at 349.
  const Strip last = host.strip(0);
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
  EXPECT_EQ(line_of(host.strip(0), 349), line_of(host.strip(1), 349));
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
          if (machine.adapter().pixel(pc::GRAPHICS_PAGE1_OFFSET, x, y) != MARK) seen.insert(static_cast<KeyImage>(k));
        }
        if (!in_drawn && machine.adapter().pixel(pc::GRAPHICS_PAGE1_OFFSET, x, y) != MARK) ++outside;
      }
    }
    EXPECT_EQ(outside, 0);
    for (KeyImage k : c.drawn) EXPECT_EQ(seen.count(k), 1u) << "image " << k;
  }
}

}  // namespace
