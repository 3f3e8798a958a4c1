/*
 * Loads palette tables and single registers into the emulated adapter, then checks the outcome at
 * two levels. reg() reads a palette register back, while shown() renders a whole frame and returns
 * the colour a pixel has on the monitor. The tests cover full tables with the border, the menu's
 * highlighting and the blink flag around a register change.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "common/program_state.h"
#include "display/palette.h"
#include "machine/graphics_library.h"
#include "tests/support/test_machine.h"

namespace {

class Palette : public ::testing::Test {
 protected:
  void SetUp() override { t.graphics_mode(); }
  // The flag is global program state and would otherwise carry over into later tests.
  void TearDown() override { program.blink_enabled = 0; }
  uint8_t reg(int i) const { return t.machine.adapter().palette()[static_cast<size_t>(i)]; }
  // The colour the monitor shows at a pixel of page 0.
  uint32_t shown(int x, int y) const {
    auto frame = std::make_unique<uint32_t[]>(640 * 350);
    t.machine.render_frame(frame.get());
    return frame[static_cast<size_t>(y * 640 + x)];
  }
  test::TestMachine t;
};

TEST_F(Palette, EachScreenLoadsItsTable) {
  using Registers = std::array<uint8_t, 17>;  // the 16 palette registers, then the border
  struct Case {
    const char* screen;
    const uint8_t* table;
    Registers registers;
  };
  const Case cases[] = {
      {"credits",
       palette_credits,
       {0x00, 0x01, 0x20, 0x04, 0x38, 0x05, 0x14, 0x07, 0x31, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00}},
      {"game",
       palette_standard,
       {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00}},
      {"menu",
       palette_menu,
       {0x00, 0x3F, 0x02, 0x3F, 0x04, 0x3F, 0x14, 0x07, 0x38, 0x3F, 0x3F, 0x3F, 0x3C, 0x3F, 0x3F, 0x3F, 0x00}},
  };
  for (const Case& c : cases) {
    t.machine.adapter().palette()[3] = 0x2A;  // a register the last screen left changed
    t.machine.adapter().set_border(0x15);
    set_palette(c.table);
    Registers now{};
    for (int i = 0; i < 16; ++i) now[static_cast<size_t>(i)] = reg(i);
    now[16] = t.machine.adapter().border();
    EXPECT_EQ(now, c.registers) << c.screen;
  }
  // The game's table is the power-on palette the title sequence runs with.
  for (int i = 0; i < 17; ++i) EXPECT_EQ(palette_standard[i], pc::POWER_ON_PALETTE[static_cast<size_t>(i)]);
}

TEST_F(Palette, MenuItemsLookAlikeUntilOneIsHighlighted) {
  constexpr uint32_t WHITE = 0xFFFFFFFF, ORANGE = 0xFFFFAA00;
  set_palette(palette_menu);
  // Each colour number serves as its own x position, so the nine pixels do not overwrite one
  // another.
  for (int c : {1, 3, 5, 9, 10, 11, 13, 14, 15}) {
    const auto colour = static_cast<uint8_t>(c);
    t.set_pixel(0, colour, 0, colour);
    EXPECT_EQ(shown(colour, 0), WHITE) << int{colour};
  }
  set_palette_register(14, MENU_HIGHLIGHT);
  // The pixel still holds colour 14; only the register behind it changed, so highlighting needs no
  // redrawing.
  EXPECT_EQ(shown(14, 0), ORANGE);
  gfx::setpalette(14, MENU_NORMAL);
  gfx::setpalette(9, MENU_HIGHLIGHT);
  EXPECT_EQ(reg(14), 0x3F);
  EXPECT_EQ(reg(9), 0x26);
}

TEST_F(Palette, SetRegisterPutsTheBlinkBackAsItWas) {
  // Both values are tried because a routine that left the flag at one fixed value would pass with
  // the other missing.
  for (int b : {0, 1}) {
    const auto blink = static_cast<uint8_t>(b);
    program.blink_enabled = blink;
    set_palette_register(8, 0x07);
    EXPECT_EQ(reg(8), 0x07);
    EXPECT_EQ(program.blink_enabled, blink);
  }
}

}  // namespace
