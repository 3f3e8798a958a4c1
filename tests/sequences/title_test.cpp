// The opening animation read back from the screens it shows, and the drip before each piece.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "display/pages.h"
#include "display/pictures.h"
#include "display/stored_pictures.h"
#include "display/stored_sprites.h"
#include "hosts/script.h"
#include "machine/bios.h"
#include "play/hot_keys.h"
#include "sequences/ticker_text.h"
#include "sequences/title.h"
#include "sound/sound_state.h"
#include "tests/sequences/watched_machine.h"
#include "tests/support/screen_text.h"

namespace {

// Text stored the way the ticker is: every byte complemented, then FFh.
std::vector<uint8_t> stored(const std::string& text) {
  std::vector<uint8_t> out;
  for (const char c : text) out.push_back(static_cast<uint8_t>(~static_cast<uint8_t>(c)));
  out.push_back(0xFF);
  return out;
}

std::string line_text(const TickerLine& line) { return std::string(line.data()); }

TEST(TickerLine, DecodesAtTheOffsetWithABlankFirstAndEndsWithOneCharacterLeft) {
  const auto text = stored("ABCDE");
  struct Case {
    uint32_t offset;
    bool goes_on;
    std::string shown;
  };
  const Case cases[] = {
      {0, true, " BCDE"}, {1, true, " CDE"},         {2, true, " DE"}, {3, false, " E"},
      {9, false, " "},    {0xFFFFFFFFu, false, " "},  // offset + i must not wrap round to the text's start
  };
  for (const Case& c : cases) {
    TickerLine line;
    line.fill('?');
    EXPECT_EQ(fill_ticker_line(line, text, c.offset), c.goes_on) << c.offset;
    EXPECT_EQ(line_text(line), c.shown) << c.offset;
    EXPECT_EQ(line[79], '\0');
  }
  // A long text fills the line to position 78 and no further.
  const auto long_text = stored(std::string(200, 'x'));
  TickerLine line;
  ASSERT_TRUE(fill_ticker_line(line, long_text, 5));
  EXPECT_EQ(line_text(line), " " + std::string(78, 'x'));
}

TEST(TickerLine, TheStoredTickerIsPrintableAndEndsOnce) {
  ASSERT_GT(ticker_text.size(), 100u);
  EXPECT_EQ(ticker_text.back(), 0xFF);
  std::string plain;
  for (size_t i = 0; i + 1 < ticker_text.size(); ++i) plain += static_cast<char>(static_cast<uint8_t>(~ticker_text[i]));
  for (const char c : plain) EXPECT_TRUE(c >= ' ' && c <= '~') << static_cast<int>(c);
  // It enters at the right edge: a full line of blanks first.
  EXPECT_EQ(plain.find_first_not_of(' '), 78u);
  EXPECT_NE(plain.find("the zelmot team"), std::string::npos);
}

class Title : public ::testing::Test {
 protected:
  void SetUp() override {
    program.mouse_present = 1;
    with_stores(true);
    // The scene as a reference, then both pages cleared as after the graphics start.
    draw_packed_image(intro_image, 1);
    scene = m.page(1);
    m.put_page(1, test::Screen{});
  }
  void with_stores(bool on) {
    program.page_store_a.reset(on ? new uint8_t[PAGE_STORE_BYTES] : nullptr);
    program.page_store_b.reset(on ? new uint8_t[PAGE_STORE_BYTES] : nullptr);
  }
  // Runs the opening on the text and answers the frames it showed.
  std::vector<test::SeenFrame> run(const std::string& text) {
    const auto t = stored(text);
    m.host.start_watching();
    run_title_sequence(t);
    m.host.stop_watching();
    std::vector<test::SeenFrame> frames;
    for (auto& f : m.host.frames)
      if (!(f.screen == test::Screen{})) frames.push_back(std::move(f));  // the blank page before the first frame
    return frames;
  }
  test::WatchedMachine m;
  test::Screen scene;
};

constexpr char SHORT_TEXT[] = "The quick brown fox";  // 19 characters: 17 frames

TEST_F(Title, SunAndHeartBeatInTheirOrderWhileTheTickerMovesOneCharacterAFrame) {
  const std::string text = SHORT_TEXT;
  const auto frames = run(text);
  ASSERT_EQ(frames.size(), text.size() - 2);
  // The first frame drawn uses entry 1: sun 2, 3, 2, 1 ...; heart middle, large, middle, small.
  const int sun_order[4] = {1, 2, 1, 0};
  const int heart_order[4] = {1, 2, 1, 0};
  for (size_t n = 0; n < frames.size(); ++n) {
    const test::Screen& shown = frames[n].screen;
    const test::Screen sun = test::with_sprite(scene, sun_sprites[sun_order[n % 4]], 0, 0);
    EXPECT_EQ(shown.first_difference(sun, 0, 0, 76, 55), "") << "sun in frame " << n;
    const test::Screen heart = test::with_sprite(scene, heart_sprites[heart_order[n % 4]], 210, 147);
    EXPECT_EQ(shown.first_difference(heart, 210, 147, 285, 195), "") << "heart in frame " << n;
    // The emblem over the ticker's first cells, and the ticker in yellow from line 330, the text
    // moved one character a frame, with the scene showing between the glyphs and beyond its end.
    EXPECT_EQ(shown.first_difference(test::with_sprite(shown, small_emblem, 8, 320), 8, 320, 37, 345), "")
        << "emblem in frame " << n;
    const auto at = [&](int x, int y) { return shown.at(x, y); };
    const auto behind = [&](int x, int y) { return scene.at(x, y); };
    std::string ticker = " " + text.substr(n + 1);
    ticker.resize(80, ' ');
    EXPECT_EQ(test::read_text(at, behind, 0, 330, 1, 14), " ") << "ticker in frame " << n;
    EXPECT_EQ(test::read_text(at, behind, 40, 330, 75, 14), ticker.substr(5)) << "ticker in frame " << n;
    EXPECT_EQ(shown.first_difference(scene, 38, 320, 639, 329), "") << "above the ticker in frame " << n;
    if (n > 0) {
      EXPECT_NEAR(m.ms(frames[n].at - frames[n - 1].at), 110.0, 1.0) << n;
    }
  }
  // The scene itself is left as it is, and the last frame stays up for its own 110 ms.
  EXPECT_EQ(frames[0].screen.first_difference(scene, 77, 0, 639, 146), "");
  EXPECT_NEAR(m.ms(m.machine.now() - frames.back().at), 110.0, 1.0);
}

TEST_F(Title, WithoutThePageStoresTheSameFramesAreSeen) {
  const auto with = run(SHORT_TEXT);
  with_stores(false);
  const auto without = run(SHORT_TEXT);
  ASSERT_EQ(with.size(), without.size());
  for (size_t n = 0; n < with.size(); ++n) EXPECT_TRUE(with[n].screen == without[n].screen) << n;
}

TEST_F(Title, AKeyOrTheButtonAlreadyThereEndsItBeforeTheFirstFrame) {
  for (const bool key : {true, false}) {
    pc::HostEvent press;
    press.type = pc::HostEventType::mouse_down;
    if (key) {
      for (const auto& e : pc::key_press_events("Enter")) m.host.at(m.machine.now(), e);
    } else {
      m.host.at(m.machine.now(), press);
    }
    const auto frames = run(std::string(200, 'x'));
    EXPECT_TRUE(frames.empty()) << key;
    EXPECT_EQ(m.machine.adapter().start_address(), 0) << key;
    EXPECT_FALSE(pc::bios_key_waiting()) << "the key is consumed";
    pc::HostEvent release = press;
    release.type = pc::HostEventType::mouse_up;
    m.host.at(m.machine.now(), release);
    pc::bios_key_waiting();
  }
}

TEST_F(Title, AKeyOrAClickEndsItAtOnceAndAClickNeedsAMouse) {
  struct Case {
    const char* what;
    bool key;
    uint8_t mouse_present;
    bool ends;
  };
  const Case cases[] = {
      {"key", true, 1, true},
      {"key without a mouse", true, 0, true},
      {"click", false, 1, true},
      {"click the driver reports with no mouse found", false, 0, false},
  };
  for (const Case& c : cases) {
    program.mouse_present = c.mouse_present;
    const pc::PitTime press_at = m.machine.now() + pc::pit_from_ms(1234);
    if (c.key) {
      for (const auto& e : pc::key_press_events("a")) m.host.at(press_at, e);
    } else {
      pc::HostEvent e;
      e.type = pc::HostEventType::mouse_down;
      m.host.at(press_at, e);
      e.type = pc::HostEventType::mouse_up;
      m.host.at(press_at + pc::pit_from_ms(100), e);
    }
    const auto frames = run(std::string(30, 'x'));  // 28 frames, some 3 s
    if (c.ends) {
      EXPECT_LT(m.ms(m.machine.now() - press_at), 6.0) << c.what;
      EXPECT_EQ(frames.size(), 12u) << c.what;  // the frames begun by 1234 ms
    } else {
      EXPECT_EQ(frames.size(), 28u) << c.what;
    }
    EXPECT_FALSE(pc::bios_key_waiting()) << c.what;
  }
}

}  // namespace

namespace {

class Drip : public ::testing::Test {
 protected:
  void SetUp() override {
    draw_packed_image(game_screen_image, 0);
    draw_packed_image(game_screen_image, 1);
    screen = m.page(0);
  }
  test::WatchedMachine m;
  test::Screen screen;
};

TEST_F(Drip, TheDropFallsInThreePicturesAndThePipeIsPutBackExactlyOnBothPages) {
  program.blink_enabled = 1;
  for (const auto& e : pc::key_press_events("s")) m.host.at(0, e);  // served between the pictures
  const pc::PitTime start = m.machine.now();
  m.host.start_watching();
  play_drip_animation(handle_hot_keys);
  m.host.stop_watching();

  const auto& frames = m.host.frames;
  ASSERT_EQ(frames.size(), 3u);
  for (size_t i = 0; i < frames.size(); ++i) {
    // Only the drip's place changes: x 310-325, y 19-47.
    EXPECT_NE(frames[i].screen.first_difference(screen, 310, 19, 325, 47), "") << i;
    test::Screen outside = frames[i].screen;
    for (int y = 19; y <= 47; ++y)
      for (int x = 310; x <= 325; ++x) outside.set(x, y, screen.at(x, y));
    EXPECT_TRUE(outside == screen) << i;
    if (i > 0) {
      EXPECT_FALSE(frames[i].screen == frames[i - 1].screen) << i;
    }
  }
  EXPECT_NEAR(m.ms(m.machine.now() - start), 180.0, 2.0);
  EXPECT_TRUE(m.page(0) == screen) << m.page(0).first_difference(screen);
  EXPECT_TRUE(m.page(1) == screen) << m.page(1).first_difference(screen);
  EXPECT_EQ(program.blink_enabled, 1);
  EXPECT_EQ(sound.sound_on, 0);
}

}  // namespace
