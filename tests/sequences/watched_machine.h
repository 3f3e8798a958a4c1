// A headless machine for the sequence tests that watches the screen: whenever the program waits,
// the shown page is noted if it changed, with the time it was first seen, so that a test can
// read an animation back frame by frame with each frame's time on screen.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "machine/graphics_library.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/runtime.h"
#include "shell/program_reset.h"
#include "sprites/stored_sprite_sources.h"

namespace test {

inline constexpr int PAGE_BYTES = 28000;

// A page as its four planes.
struct Screen {
  std::vector<uint8_t> planes = std::vector<uint8_t>(4 * PAGE_BYTES);

  uint8_t at(int x, int y) const {
    const size_t offset = static_cast<size_t>(y * 80 + x / 8);
    const int bit = 7 - (x & 7);
    uint8_t c = 0;
    for (size_t p = 0; p < 4; ++p) c = static_cast<uint8_t>(c | ((planes[p * PAGE_BYTES + offset] >> bit) & 1) << p);
    return c;
  }
  void set(int x, int y, uint8_t c) {
    const size_t offset = static_cast<size_t>(y * 80 + x / 8);
    const auto mask = static_cast<uint8_t>(0x80 >> (x & 7));
    for (size_t p = 0; p < 4; ++p) {
      uint8_t& b = planes[p * PAGE_BYTES + offset];
      b = static_cast<uint8_t>((c >> p) & 1 ? b | mask : b & ~mask);
    }
  }
  bool operator==(const Screen& o) const { return planes == o.planes; }
  // Lines first to last (inclusive) are the same in both.
  bool same_lines(const Screen& o, int first, int last) const {
    for (size_t p = 0; p < 4; ++p)
      if (std::memcmp(&planes[p * PAGE_BYTES + first * 80], &o.planes[p * PAGE_BYTES + first * 80],
                      static_cast<size_t>(80 * (last - first + 1))) != 0)
        return false;
    return true;
  }
  // The first pixel where the two differ inside the rectangle, as "x,y a/b", or "".
  std::string first_difference(const Screen& o, int x0 = 0, int y0 = 0, int x1 = 639, int y1 = 349) const {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (at(x, y) != o.at(x, y))
          return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(at(x, y)) + "/" +
                 std::to_string(o.at(x, y));
    return "";
  }
};

inline Screen capture(const pc::EgaAdapter& adapter, uint16_t base) {
  Screen s;
  for (size_t p = 0; p < 4; ++p)
    std::memcpy(&s.planes[p * PAGE_BYTES], adapter.plane(static_cast<int>(p)) + base, PAGE_BYTES);
  return s;
}

// The source pixels of a stored sprite.
inline const SourceSprite& source_of(const uint8_t* sprite) {
  for (const SourceSprite& s : stored_sprite_sources)
    if (s.sprite == sprite) return s;
  ADD_FAILURE() << "not a stored sprite";
  return stored_sprite_sources[0];
}

// The screen with the sprite's pixels put at (x, y), only on lines 0 to last_line.
inline Screen with_sprite(Screen s, const uint8_t* sprite, int x, int y, int last_line = 349) {
  const SourceSprite& src = source_of(sprite);
  for (int r = 0; r < src.height; ++r)
    for (int c = 0; c < src.width; ++c) {
      const uint8_t colour = src.pixels[r * src.width + c];
      if (colour != SOURCE_TRANSPARENT && y + r >= 0 && y + r <= last_line) s.set(x + c, y + r, colour);
    }
  return s;
}

struct SeenFrame {
  pc::PitTime at = 0;  // first seen
  Screen screen;
};

class WatchingHost final : public pc::Host {
 public:
  pc::PitTime now() override { return clock_; }
  int64_t epoch_seconds_at_start() override { return 1767268800; }
  bool poll_event(pc::HostEvent& event) override {
    if (events_.empty() || events_.front().first > clock_) return false;
    event = events_.front().second;
    events_.pop_front();
    return true;
  }
  void wait_until(pc::PitTime deadline) override {
    watch();
    pc::PitTime target = deadline;
    if (!events_.empty()) target = std::min(target, events_.front().first);
    clock_ = std::max(clock_, target);
  }
  void on_poll() override { clock_ += 60; }
  void present(const uint32_t*, std::span<const pc::PictureRect>) override {}
  bool shows_frames() const override { return false; }  // it looks at the screen itself
  void speaker(const pc::SpeakerEvent& event) override { speaker_events.push_back(event); }

  // Input at a time of the virtual clock (given in order).
  void at(pc::PitTime t, const pc::HostEvent& event) { events_.emplace_back(t, event); }
  void key_at(pc::PitTime t, pc::Scan scan, char c) {
    pc::HostEvent down;
    down.type = pc::HostEventType::key_down;
    down.scan = scan;
    down.layout_char = c;
    at(t, down);
    pc::HostEvent up = down;
    up.type = pc::HostEventType::key_up;
    at(t, up);
  }

  void attach(pc::Machine* m) { machine_ = m; }
  // Starts (or restarts) noting the frames shown.
  void start_watching() {
    watching_ = true;
    frames.clear();
  }
  void stop_watching() { watching_ = false; }

  std::vector<SeenFrame> frames;
  std::vector<pc::SpeakerEvent> speaker_events;

 private:
  void watch() {
    if (!watching_ || machine_ == nullptr) return;
    const pc::EgaAdapter& a = machine_->adapter();
    Screen shown = capture(a, a.start_address());
    if (frames.empty() || !(frames.back().screen == shown)) frames.push_back({clock_, std::move(shown)});
  }

  pc::PitTime clock_ = 0;
  std::deque<std::pair<pc::PitTime, pc::HostEvent>> events_;
  pc::Machine* machine_ = nullptr;
  bool watching_ = false;
};

// The machine in graphics mode, installed for the test's lifetime.
class WatchedMachine {
 public:
  WatchedMachine() : machine(host) {
    host.attach(&machine);
    // Every test starts from the program's start-up state, in graphics mode, and leaves nothing
    // behind.
    pc::install_machine(&machine);
    reset_program_state();
    gfx::initgraph();
  }
  ~WatchedMachine() {
    pc::install_machine(nullptr);
    reset_program_state();
  }
  WatchedMachine(const WatchedMachine&) = delete;
  WatchedMachine& operator=(const WatchedMachine&) = delete;

  Screen page(int p) const { return capture(machine.adapter(), p ? pc::GRAPHICS_PAGE1_OFFSET : 0); }
  void put_page(int p, const Screen& s) {
    for (int i = 0; i < 4; ++i)
      std::memcpy(machine.adapter().plane(i) + (p ? pc::GRAPHICS_PAGE1_OFFSET : 0),
                  &s.planes[static_cast<size_t>(i) * PAGE_BYTES], PAGE_BYTES);
  }
  double ms(pc::PitTime t) const { return static_cast<double>(t) * 1000.0 / pc::PIT_HZ; }

  WatchingHost host;
  mutable pc::Machine machine;
};

}  // namespace test
