// The window's title bar: the program's title with the port's and the game's notes after it, and
// a disguise that no note may follow.
#include <gtest/gtest.h>

#include "machine/window_title.h"

namespace {

TEST(WindowTitle, NotesFollowTheProgramsTitleButNeverADisguise) {
  const struct {
    std::string_view title, lasting, passing;
    const char* shown;
  } cases[] = {
      {"Zelmot", "", "", "Zelmot"},
      {"Zelmot", "", "sound on", "Zelmot - sound on"},
      {"Zelmot", "the best results cannot be saved", "paused (click the window to go on)",
       "Zelmot - the best results cannot be saved - paused (click the window to go on)"},
      {"Vennex Disk Doctor", "the best results cannot be saved", "", "Vennex Disk Doctor"},
      {"Vennex Disk Doctor", "", "screenshot /home/p/Pictures/zelmot/zelmot-0001.png", "Vennex Disk Doctor"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pc::window_title_text(c.title, {c.lasting, c.passing}), c.shown) << c.title << " / " << c.passing;
}

}  // namespace
