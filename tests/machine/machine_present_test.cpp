// The pictures the machine hands to a window: a host that keeps only the changed rectangles of
// each shows, after every present, what a full render of the screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "machine/frame_renderer.h"
#include "machine/machine.h"

namespace {

class WindowLikeHost final : public pc::Host {
 public:
  pc::PitTime now() override { return clock_ += 1000; }
  int64_t epoch_seconds_at_start() override { return 0; }
  bool poll_event(pc::HostEvent&) override { return false; }
  void wait_until(pc::PitTime deadline) override { clock_ = std::max(clock_, deadline); }
  void speaker(const pc::SpeakerEvent&) override {}
  void present(const uint32_t* pixels, std::span<const pc::PictureRect> changed) override {
    ++presents;
    for (const pc::PictureRect& r : changed)
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) picture[static_cast<size_t>(y * 640 + x)] = pixels[y * 640 + x];
  }

  std::vector<uint32_t> picture = std::vector<uint32_t>(640 * 350, 0);
  int presents = 0;

 private:
  pc::PitTime clock_ = 0;
};

TEST(MachinePresent, ChangedRectanglesAloneKeepTheWindowsPictureWhole) {
  WindowLikeHost host;
  pc::Machine machine(host);
  pc::EgaAdapter& a = machine.adapter();
  std::mt19937 rng(21);
  std::vector<uint32_t> whole(640 * 350);
  auto check = [&](const char* what, int step) {
    machine.present_if_changed();
    machine.render_frame(whole.data());
    const auto differs = std::mismatch(host.picture.begin(), host.picture.end(), whole.begin()).first;
    const auto at = differs - host.picture.begin();
    ASSERT_EQ(differs, host.picture.end()) << what << " " << step << ": pixel " << at % 640 << "," << at / 640;
  };
  a.set_mode(pc::VIDEO_MODE_EGA_HIGH);
  check("mode", 0);
  for (int step = 0; step < 60; ++step) {
    switch (step % 6) {
      case 0:  // scattered pixels on both pages
        for (int i = 0; i < 40; ++i)
          a.set_pixel(rng() % 2 ? pc::GRAPHICS_PAGE1_OFFSET : 0, static_cast<int>(rng() % 640),
                      static_cast<int>(rng() % 350), static_cast<uint8_t>(rng() % 16));
        check("pixels", step);
        break;
      case 1:  // a block, as the game draws them
        for (int y = 0; y < 12; ++y)
          for (int x = 0; x < 16; ++x) a.set_pixel(0, 16 * 20 + x, 12 * 9 + y + 1, static_cast<uint8_t>(step % 16));
        check("block", step);
        break;
      case 2:  // a blink: one palette register
        a.palette()[13] = a.palette()[13] == 0x38 ? 0x3F : 0x38;
        check("blink", step);
        break;
      case 3:  // a fade: every register
        for (uint8_t& c : a.palette()) c = static_cast<uint8_t>(rng() % 64);
        check("fade", step);
        break;
      case 4:  // the other page, or the jolt of one byte
        a.set_start_address(a.start_address() == 0 ? (step % 4 == 0 ? 1 : pc::GRAPHICS_PAGE1_OFFSET) : 0);
        check("start", step);
        break;
      case 5:  // the text mode and back
        a.set_mode(pc::VIDEO_MODE_TEXT);
        a.text()[0] = static_cast<uint8_t>('A' + step);
        a.text()[1] = 0x1E;
        check("text", step);
        for (int i = 0; i < 6; ++i) a.text()[rng() % 4000] = static_cast<uint8_t>(rng());  // a few cells
        check("cells", step);
        a.set_mode(pc::VIDEO_MODE_EGA_HIGH);
        check("graphics", step);
        break;
    }
  }
  const int presents = host.presents;
  check("nothing", 0);
  EXPECT_EQ(host.presents, presents);  // nothing changed: nothing handed over
}

}  // namespace
