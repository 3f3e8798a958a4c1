#include <gtest/gtest.h>

#include "common/mouse_calls.h"
#include "hosts/script.h"
#include "machine/mouse_driver.h"
#include "tests/support/test_machine.h"

namespace {

std::vector<pc::ScriptAction> script(const std::string& text) {
  std::vector<pc::ScriptAction> actions;
  pc::ScriptError error;
  EXPECT_TRUE(pc::parse_script(text, actions, error)) << error.message;
  return actions;
}

// A click shorter than the gap between two polls: press and release arrive together.
TEST(MouseDriver, AShortClickIsSeenOnceEvenAfterTheRightButtonWasAsked) {
  test::TestMachine t(test::quiet_options(), script("mouse press left\nmouse release left\n"));
  EXPECT_EQ(right_button_down(), 0);  // the game asks for the right button first in a pass
  EXPECT_EQ(left_button_down(), 1);
  EXPECT_EQ(left_button_down(), 0);
}

TEST(MouseDriver, CountsPressesAndReleasesPerButtonSinceTheLastCall) {
  test::TestMachine t(test::quiet_options(),
                      script("mouse press left\nmouse release left\nmouse press left\nmouse release left\n"
                             "mouse press right\n"));
  const pc::MouseButtonInfo left_presses = pc::mouse_driver_press_info(0);
  EXPECT_EQ(left_presses.count, 2);
  EXPECT_EQ(left_presses.status, 3);  // the right button is held, the left one was pressed
  EXPECT_EQ(pc::mouse_driver_release_info(0).count, 2);
  EXPECT_EQ(pc::mouse_driver_release_info(0).count, 0);
  EXPECT_EQ(pc::mouse_driver_press_info(1).count, 1);
  EXPECT_EQ(pc::mouse_driver_release_info(1).count, 0);
  EXPECT_EQ(pc::mouse_driver_release_info(1).status, 2);  // held: still down, the left click seen
}

}  // namespace
