// The stored sprites, drawn by the game's own draw_sprite, give back their PNG sources; the
// sprite converter stores the fewest codes and refuses sources that do not mark transparency
// the agreed way.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/pictures.h"
#include "display/sprites.h"
#include "display/stored_pictures.h"
#include "display/stored_sprites.h"
#include "machine/graphics_library.h"
#include "sprites/drip_picture_sources.h"
#include "sprites/picture_tool_path.h"
#include "sprites/stored_sprite_sources.h"
#include "tests/support/run_program.h"
#include "tests/support/test_machine.h"
// A 4x255 test sprite with runs longer than 127 pixels and a gap of the full height.
#include "sprites/long_runs_fixture.inc"
#include "sprites/long_runs_fixture_source.inc"

namespace {

uint8_t background(int x, int y) { return static_cast<uint8_t>((x * 7 + y * 3) % 16); }

const SourceSprite& stored(const std::string& name) {
  for (const SourceSprite& s : stored_sprite_sources)
    if (s.name == name) return s;
  throw std::runtime_error(name + " is not a stored sprite");
}

class StoredSprites : public ::testing::Test {
 protected:
  void SetUp() override { t.graphics_mode(); }

  // Every pixel a colour of its own, so that a write under a transparent pixel shows.
  void fill_background() {
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) t.set_pixel(1, x, y, background(x, y));
  }

  // Draws the sprite at (x, y) and compares its box and a margin of 3 pixels with the source.
  void expect_round_trip(const SourceSprite& s, int x, int y) {
    fill_background();
    draw_sprite(static_cast<int16_t>(x), static_cast<int16_t>(y), s.sprite, 1);
    int wrong = 0;
    for (int py = std::max(0, y - 3); py < std::min(350, y + s.height + 3); ++py) {
      for (int px = std::max(0, x - 3); px < std::min(640, x + s.width + 3); ++px) {
        const int sx = px - x, sy = py - y;
        const bool in_box = sx >= 0 && sx < s.width && sy >= 0 && sy < s.height;
        const uint8_t source = in_box ? s.pixels[sy * s.width + sx] : SOURCE_TRANSPARENT;
        const uint8_t want = source == SOURCE_TRANSPARENT ? background(px, py) : source;
        if (t.pixel(1, px, py) != want && ++wrong <= 5) {
          ADD_FAILURE() << s.name << " at (" << x << "," << y << "): pixel (" << sx << "," << sy << ") is "
                        << int{t.pixel(1, px, py)} << ", want " << int{want};
        }
      }
    }
    EXPECT_EQ(wrong, 0) << s.name;
  }

  test::TestMachine t;
};

TEST_F(StoredSprites, DrawnOverAnyBackgroundTheyGiveExactlyTheirSources) {
  std::vector<SourceSprite> all(std::begin(stored_sprite_sources), std::end(stored_sprite_sources));
  all.push_back(long_runs_fixture_source[0]);
  for (const SourceSprite& s : all) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(s.sprite[0], s.height);
    ASSERT_EQ(s.sprite[1], s.width);
    // Inside one byte column and across them, and against the page's right and bottom edges.
    expect_round_trip(s, 13, 40);
    expect_round_trip(s, 640 - s.width, 350 - s.height);
  }
  expect_round_trip(stored("small_emblem"), 8, 320);  // where the menu and the opening draw it
}

TEST(SpriteConverter, StoresTheFewestCodesUpToTheFormatsLimits) {
  const std::vector<uint8_t> want = {
      255,  4,   0xFF, 4,    0xFF, 4,  4,                    // 255 pixels: two runs of 127 and a lone pixel
      0x10, 255,                                             // nothing but a gap
      0x10, 1,   7,    0xFF, 2,    2,  0x82, 15, 0x10, 123,  // gap, lone pixel, 128 = 127 + 1, a run of two, gap
      0,    15,  0,    15,   0,    15, 0,    15, 0,    15,  0xFF, 12, 0xF6, 12,  // lone pixels, 245 = 127 + 118
  };
  EXPECT_EQ(std::vector<uint8_t>(std::begin(long_runs_fixture_data), std::end(long_runs_fixture_data)), want);
  EXPECT_EQ(long_runs_fixture, long_runs_fixture_data);
}

TEST_F(StoredSprites, EachSpriteKeepsToTheColoursOfWhereItIsDrawn) {
  // On the menu the mouse test reads the pixels under the pointer: the emblem, the pointer and
  // the imp on its thread must show no item colour (1, 3, 5, 9, 10, 11, 13, 14), the pointer
  // only its four. Colour 13 blinks during play, so no sprite has it.
  const std::set<int> menu_safe = {0, 2, 4, 6, 7, 8, 12, 15};
  const std::set<int> pointer = {0, 2, 7, 15};
  const std::set<int> any_but_blink = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15};
  const struct {
    const char* name_start;
    const std::set<int>& allowed;
  } rules[] = {
      {"small_emblem", menu_safe}, {"pointer_frames", pointer}, {"long_press_frames", menu_safe}, {"", any_but_blink}};
  for (const SourceSprite& s : stored_sprite_sources) {
    const std::string name = s.name;
    for (const auto& rule : rules) {
      if (name.rfind(rule.name_start, 0) != 0) continue;
      for (int i = 0; i < s.width * s.height; ++i) {
        if (s.pixels[i] != SOURCE_TRANSPARENT && rule.allowed.count(s.pixels[i]) == 0) {
          ADD_FAILURE() << name << ": colour " << int{s.pixels[i]} << " at " << i % s.width << "," << i / s.width;
          break;
        }
      }
      break;
    }
  }
}

TEST_F(StoredSprites, FramesFitWhereTheyAreShown) {
  // The imp's thread runs through the top rows of every hanging frame in one column, since each
  // step of the descent leaves the thread of the steps before it on the screen.
  for (int f : {0, 1, 2, 4, 5}) {
    const SourceSprite& s = stored("long_press_frames[" + std::to_string(f) + "]");
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < s.width; ++x)
        EXPECT_EQ(s.pixels[y * s.width + x] != SOURCE_TRANSPARENT, x == 22) << s.name << " at " << x << "," << y;
  }
  // The waving and diving imp and the leaping climber are drawn three lines above the screen,
  // whose top lines are left out: nothing of them may be there.
  for (const char* name : {"imp_waving", "imp_upside_down", "imp_climbing_a"}) {
    const SourceSprite& s = stored(name);
    for (int i = 0; i < 3 * s.width; ++i) EXPECT_EQ(s.pixels[i], SOURCE_TRANSPARENT) << name << " at " << i;
  }
}

TEST_F(StoredSprites, DripPicturesAreTheGameScreensOwnPixelsWithADrop) {
  // The last picture is the screen itself and the others differ from it only by the drop, so
  // the drip leaves the pipe exactly as the screen shows it when the program copies x 296-327,
  // y 18-37 back.
  const SourcePicture& screen = game_screen_image_source[0];
  const int want[4][2] = {{15, 10}, {15, 20}, {16, 29}, {16, 29}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const SourcePicture& drip = drip_pictures_source[k];
    ASSERT_EQ(drip.width, want[k][0]);
    ASSERT_EQ(drip.height, want[k][1]);
    draw_packed_image(game_screen_image, 0);
    gfx::putimage(DRIP_X, DRIP_Y, drip_pictures[k], gfx::COPY_PUT);
    int changed = 0;
    for (int y = 0; y < drip.height; ++y) {
      for (int x = 0; x < drip.width; ++x) {
        const uint8_t shown = t.pixel(0, DRIP_X + x, DRIP_Y + y);
        EXPECT_EQ(shown, drip.pixels[y * drip.width + x]) << x << "," << y;
        changed += shown != screen.pixels[(DRIP_Y + y) * screen.width + DRIP_X + x];
      }
    }
    if (k == 3) {
      EXPECT_EQ(changed, 0);
    } else {
      EXPECT_GT(changed, 4);
      EXPECT_LT(changed, 30);
    }
  }
}

TEST(SpriteConverter, RefusesSourcesThatBreakTheTransparencyRule) {
  struct Case {
    const char* png;
    const char* reason;
  };
  const Case cases[] = {
      {"opaque_index_16.png", "index 16, which is not fully transparent"},
      {"partly_transparent.png", "index 16, which is not fully transparent"},
      {"transparent_colour.png", "palette index 0 is an EGA colour and must be opaque"},
      {"outside_palette.png", "beyond the palette"},
      {"too_wide.png", "a sprite is 1x1 to 255x255"},
  };
  const test::ScratchDir dir("sprite-tool", false);
  const std::string fixtures = std::string(ZELMOT_SOURCE_DIR) + "/assets/sprites/fixtures/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.png);
    const auto out = dir / "sprite.inc";
    std::filesystem::remove(out);
    const std::string cmd = std::string("'") + PICTURE_TOOL_PATH + "' sprite --out '" + out.string() +
                            "' --symbol s --include h '" + fixtures + c.png + "' 2> '" + (dir / "err.txt").string() +
                            "'";
    const int raw = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1);
    EXPECT_NE(test::read_text(dir / "err.txt").find(c.reason), std::string::npos) << test::read_text(dir / "err.txt");
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
