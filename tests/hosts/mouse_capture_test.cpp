#include <gtest/gtest.h>

#include "hosts/mouse_capture.h"

namespace {

using pc::MouseCapture;

TEST(MouseCapture, TheGameHasTheMouseUntilFocusOrCtrlF10FreesIt) {
  MouseCapture c(true);
  c.window_opened();
  EXPECT_TRUE(c.captured());
  EXPECT_TRUE(c.button_down(0));
  EXPECT_TRUE(c.motion_reaches_game());
  // Focus lost with the left button down: it is handed back as released, motion stops.
  EXPECT_EQ(c.release(), 1);
  EXPECT_FALSE(c.motion_reaches_game());
  EXPECT_FALSE(c.button_up(0)) << "its real release came after the game was told";
  // A click takes the mouse back and is not seen, nor is its release.
  EXPECT_FALSE(c.button_down(1));
  EXPECT_TRUE(c.captured());
  EXPECT_FALSE(c.button_up(1));
  EXPECT_TRUE(c.button_down(1));
  EXPECT_TRUE(c.button_up(1));
  // Ctrl+F10 both ways.
  EXPECT_EQ(c.toggle(), 0);
  EXPECT_FALSE(c.captured());
  EXPECT_EQ(c.toggle(), 0);
  EXPECT_TRUE(c.captured());
}

TEST(MouseCapture, WithoutADriverNothingIsCapturedAndButtonsPassAsTheyCome) {
  MouseCapture c(false);
  c.window_opened();
  EXPECT_FALSE(c.captured());
  EXPECT_TRUE(c.button_down(0));
  EXPECT_TRUE(c.button_up(0));
  EXPECT_EQ(c.toggle(), 0);
  EXPECT_FALSE(c.captured());
}

}  // namespace
