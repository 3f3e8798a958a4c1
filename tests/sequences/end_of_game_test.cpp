// The game-over sequence and the new-game transition read back from the shown page, frame by
// frame, against the figure's frames as the game's design gives them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/program_state.h"
#include "display/blocks.h"
#include "display/pages.h"
#include "display/pictures.h"
#include "display/stored_pictures.h"
#include "display/stored_sprites.h"
#include "engine/well.h"
#include "machine/graphics_library.h"
#include "sequences/end_of_game.h"
#include "sound/sound_state.h"
#include "tests/sequences/watched_machine.h"

namespace {

struct Expected {
  const uint8_t* sprite;
  int dx, dy;
  int ms;  // on screen, sound off
};

// The strip above the well with the figure in it; the rest of the screen is the game's.
test::Screen with_figure(const test::Screen& under, const Expected& e) {
  return test::with_sprite(under, e.sprite, 308 + e.dx, 22 + e.dy, 46);
}

// Frames that look the same one after the other are one frame on screen.
std::vector<std::pair<test::Screen, int>> expected_screens(const test::Screen& under,
                                                           const std::vector<Expected>& table) {
  std::vector<std::pair<test::Screen, int>> out;
  for (const Expected& e : table) {
    test::Screen s = with_figure(under, e);
    if (!out.empty() && out.back().first == s) out.back().second += e.ms;
    else out.emplace_back(std::move(s), e.ms);
  }
  return out;
}

class EndOfGame : public ::testing::Test {
 protected:
  void SetUp() override {
    sound.sound_on = 0;
    // The last picture of a game: the screen, the well with a few blocks.
    draw_packed_image(game_screen_image, 0);
    gfx::setactivepage(0);
    draw_empty_well();
    for (int16_t c = 15; c <= 24; ++c)
      for (int16_t r = 19; r <= 23; ++r)
        if ((c + r) % 3 != 0) draw_block(cell_x(c), cell_y(r), block_pattern(2 + (c * 7 + r) % 11));
    final_picture = m.page(0);
  }
  // The frames seen while `f` runs, without the picture it started from.
  template <typename F>
  std::vector<test::SeenFrame> watch(F f) {
    m.host.start_watching();
    f();
    m.host.stop_watching();
    std::vector<test::SeenFrame> frames;
    for (auto& s : m.host.frames)
      if (!(s.screen == final_picture) || !frames.empty()) frames.push_back(std::move(s));
    return frames;
  }
  void expect_frames(const std::vector<test::SeenFrame>& seen,
                     const std::vector<std::pair<test::Screen, int>>& expected, pc::PitTime end) {
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].screen.first_difference(expected[i].first), "") << "frame " << i;
      const pc::PitTime until = i + 1 < seen.size() ? seen[i + 1].at : end;
      EXPECT_NEAR(m.ms(until - seen[i].at), expected[i].second, 1.0) << "frame " << i;
    }
  }
  test::WatchedMachine m;
  test::Screen final_picture;
};

TEST_F(EndOfGame, GameOverFramesTheirPlacesAndWaitsAndTheGameIsBackAfterThem) {
  const std::vector<Expected> table = {
      {drop_sprite, 0, 0, 200},     {larger_drop_sprite, 0, 0, 200},  {larger_drop_sprite, 0, 10, 300},
      {imp_hatching, -4, -1, 300},  {imp_standing, -20, -20, 300},    {imp_standing, -20, -20, 300 + 500},
      {imp_waving, -20, -25, 300},  {imp_upside_down, -20, -25, 200}, {imp_upside_down, -20, 0, 200},
      {small_splash, -10, 10, 200}, {small_splash, -10, 0, 100},      {wide_splash, -22, 0, 100},
      {wide_splash, -22, 10, 100},
  };
  pc::PitTime start = m.machine.now();
  const auto seen = watch([] { play_game_over_sequence(); });
  // The last frame's wait ends the sequence; its drawing and the copies cost no time.
  const auto expected = expected_screens(final_picture, table);
  ASSERT_FALSE(seen.empty());
  expect_frames({seen.begin(), seen.end()}, expected, m.machine.now());
  EXPECT_NEAR(m.ms(m.machine.now() - start), 3300.0, 2.0);
  EXPECT_TRUE(m.page(0) == final_picture) << m.page(0).first_difference(final_picture);
  EXPECT_TRUE(m.page(1) == final_picture) << m.page(1).first_difference(final_picture);
  EXPECT_TRUE(m.host.speaker_events.empty());
}

TEST_F(EndOfGame, TheGameOverNoiseSoundsAfterTheSmallSplash) {
  sound.sound_on = 1;
  const auto seen = watch([] { play_game_over_sequence(); });
  // Frame 9 (the small splash low down) is the ninth frame seen: 4 and 5 look the same.
  ASSERT_EQ(seen.size(), 12u);
  const pc::PitTime splash_at = seen[8].at, next_at = seen[9].at;
  ASSERT_FALSE(m.host.speaker_events.empty());
  for (const auto& e : m.host.speaker_events) {
    EXPECT_GE(e.time, splash_at + pc::pit_from_ms(200));
    EXPECT_LE(e.time, next_at);
  }
  EXPECT_NEAR(m.ms(next_at - splash_at), 300.0, 2.0);  // the wait and the 100 ms of noise
}

const std::vector<Expected>& climb_table() {
  static const std::vector<Expected> table = {
      {imp_climbing_a, -10, 0, 240},  {imp_climbing_b, -5, -10, 240}, {imp_climbing_a, 0, -25, 240},
      {imp_climbing_b, 5, -20, 240},  {imp_getting_up, 10, -20, 240}, {imp_standing, 10, -20, 240},
      {imp_grinning_c, 10, -20, 240}, {imp_grinning_d, 10, -20, 240}, {imp_grinning_c, 10, -20, 240},
      {imp_grinning_d, 10, -20, 240}, {imp_grinning_c, 10, -20, 240}, {imp_grinning_d, 10, -20, 240},
      {imp_grinning_c, 10, -10, 240}, {imp_grinning_d, 10, 0, 240},   {imp_grinning_c, 10, 10, 240},
      {imp_grinning_d, 10, 20, 240},
  };
  return table;
}

TEST_F(EndOfGame, TheImpClimbsOutInItsFramesAndLeavesNothingBehind) {
  copy_page_0_to_1();
  const pc::PitTime start = m.machine.now();
  const auto seen = watch([] { play_imp_climb(); });
  expect_frames(seen, expected_screens(final_picture, climb_table()), m.machine.now());
  EXPECT_NEAR(m.ms(m.machine.now() - start), 3840.0, 2.0);
  EXPECT_TRUE(m.page(0) == final_picture);
  EXPECT_TRUE(m.page(1) == final_picture);
}

// The lines of the well, x 240-399, as they are on a screen.
bool same_well_line(const test::Screen& a, int line_a, const test::Screen& b, int line_b) {
  for (int x = 240; x < 400; ++x)
    if (a.at(x, line_a) != b.at(x, line_b)) return false;
  return true;
}

TEST_F(EndOfGame, TheTransitionDarkensTheWellFromTheBottomAndWipesInAFreshOne) {
  copy_page_0_to_1();
  // What the next game's well looks like: the game screen with its well just emptied.
  gfx::setactivepage(1);
  draw_empty_well();
  gfx::setactivepage(0);
  const test::Screen fresh = m.page(1);
  copy_page_0_to_1();

  const pc::PitTime start = m.machine.now();
  const auto seen = watch([] { play_new_game_transition(); });
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(m.page(0) == fresh) << m.page(0).first_difference(fresh);

  // The darkening, band by band of seven lines from the bottom up (line by line within a band):
  // the topmost changed line of the well rises, and every band below its band is dark.
  size_t i = 0;
  int top = 288;
  for (; i < seen.size() && seen[i].screen.same_lines(final_picture, 0, 46); ++i) {
    const test::Screen& s = seen[i].screen;
    int first_changed = 48;
    while (first_changed < 288 && same_well_line(s, first_changed, final_picture, first_changed)) ++first_changed;
    EXPECT_LE(first_changed, top) << "frame " << i;
    top = first_changed;
    for (int y = (first_changed / 7 + 1) * 7; y <= 287; ++y) {
      if ((y - 48) % 12 == 0) continue;  // the grid lines are black already
      ASSERT_FALSE(same_well_line(s, y, final_picture, y)) << "frame " << i << ", line " << y;
    }
    EXPECT_TRUE(same_well_line(s, 288, final_picture, 288));
    EXPECT_EQ(s.first_difference(final_picture, 0, 0, 239, 349), "");
    EXPECT_EQ(s.first_difference(final_picture, 400, 0, 639, 349), "");
  }
  EXPECT_EQ(top, 49);
  const test::Screen dark = seen[i - 1].screen;
  const double darkening_ms = m.ms(seen[i].at - start);
  // 239 lines of 4 ms of silent noise step and 0.3 ms of drawing each.
  EXPECT_NEAR(darkening_ms, 239 * 4.3, 15.0);

  // The imp climbs out over the dark well (its frames are checked on their own above).
  for (const auto& e : climb_table()) {
    ASSERT_LT(i, seen.size());
    EXPECT_EQ(seen[i].screen.first_difference(with_figure(dark, e)), "");
    ++i;
  }

  // The wipe: the fresh well's top k lines above the dark well pushed down by k lines.
  int last_k = 0;
  const pc::PitTime wipe_start = i < seen.size() ? seen[i].at : 0;
  for (; i < seen.size(); ++i) {
    const test::Screen& s = seen[i].screen;
    std::optional<int> found;
    for (int k = last_k + 1; k <= 240 && !found; ++k) {
      bool fits = true;
      for (int y = 48; y < 48 + k && fits; ++y) fits = same_well_line(s, y, fresh, y);
      for (int y = 48 + k; y < 288 && fits; ++y) fits = same_well_line(s, y, dark, y - k);
      if (fits) found = k;
    }
    ASSERT_TRUE(found) << "frame " << i << " is no step of the wipe";
    last_k = *found;
  }
  EXPECT_EQ(last_k, 240);
  EXPECT_NEAR(m.ms(seen.back().at - wipe_start), 1195.0, 10.0);
  // The whole fresh well then stays for its last step and the menu picture's decoding.
  EXPECT_NEAR(m.ms(m.machine.now() - seen.back().at), 5.0 + 112.0, 5.0);
}

}  // namespace
