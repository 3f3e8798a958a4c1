#include <gtest/gtest.h>

#include <memory>

#include "common/program_state.h"
#include "display/palette.h"
#include "platform/graphics_library.h"
#include "tests/support/test_machine.h"

namespace {

class Palette : public ::testing::Test {
 protected:
  void SetUp() override { t.graphics_mode(); }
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
  struct Case {
    const uint8_t* table;
    uint8_t reg2, reg8;
  };
  for (const Case c : {Case{palette_credits, 0x20, 0x31}, Case{palette_standard, 0x02, 0x38}, Case{palette_menu, 0x02, 0x38}}) {
    t.machine.adapter().set_border(0x15);
    set_palette(c.table);
    EXPECT_EQ(reg(2), c.reg2);
    EXPECT_EQ(reg(8), c.reg8);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(reg(i), c.table[i]) << i;
    EXPECT_EQ(t.machine.adapter().border(), 0) << "the border comes with the table";
  }
  // The standard table is the power-on palette the title sequence runs with.
  for (int i = 0; i < 17; ++i) EXPECT_EQ(palette_standard[i], pc::POWER_ON_PALETTE[static_cast<size_t>(i)]);
}

TEST_F(Palette, MenuItemsLookAlikeUntilOneIsHighlighted) {
  constexpr uint32_t WHITE = 0xFFFFFFFF, ORANGE = 0xFFFFAA00;
  set_palette(palette_menu);
  for (int c : {1, 3, 5, 9, 10, 11, 13, 14, 15}) {
    const auto colour = static_cast<uint8_t>(c);
    t.set_pixel(0, colour, 0, colour);
    EXPECT_EQ(shown(colour, 0), WHITE) << int{colour};
  }
  set_palette_register(14, MENU_HIGHLIGHT);
  EXPECT_EQ(shown(14, 0), ORANGE);
  gfx::setpalette(14, MENU_NORMAL);
  gfx::setpalette(9, MENU_HIGHLIGHT);
  EXPECT_EQ(reg(14), 0x3F);
  EXPECT_EQ(reg(9), 0x26);
}

TEST_F(Palette, SetRegisterPutsTheBlinkBackAsItWas) {
  for (int b : {0, 1}) {
    const auto blink = static_cast<uint8_t>(b);
    program.blink_enabled = blink;
    set_palette_register(8, 0x07);
    EXPECT_EQ(reg(8), 0x07);
    EXPECT_EQ(program.blink_enabled, blink);
  }
}

}  // namespace
