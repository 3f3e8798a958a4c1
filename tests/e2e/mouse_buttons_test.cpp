// The mouse buttons in a game through the headless runner, read back from the trace of the
// pieces at rest: a click turns the piece once however long it is held, and the right button
// drops one piece a press.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

// The opening and the credits left with a key, then Play; the first piece is falling 2 s later.
const char* const TO_THE_FIRST_PIECE = "wait 300\nkey Enter\nwait 500\nkey Enter\nwait 800\nkey p\nwait 2000\n";

// The trace's lines of the run of `actions` from the first piece on.
std::vector<std::string> pieces_at_rest(const std::string& tag, const std::string& actions) {
  const test::ScratchDir dir(tag);
  const auto run = test::run_script(dir, TO_THE_FIRST_PIECE + actions + "key Alt+Q\n", "--seed 7 --trace run.trace");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  std::istringstream in(test::read_text(dir / "run.trace"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A word's number in a trace line ("rotation 2" gives 2), or -1.
int field(const std::string& line, const std::string& word) {
  const auto at = line.find(" " + word + " ");
  return at == std::string::npos ? -1 : std::stoi(line.substr(at + word.size() + 2));
}

std::string hold(const char* button, int ms) {
  return std::string("mouse press ") + button + "\nwait " + std::to_string(ms) + "\nmouse release " + button + "\n";
}

TEST(MouseButtonsInAGame, AClickTurnsThePieceOnceHoweverLongItIsHeldAndAgainForEachMotion) {
  const struct {
    int hold_ms;
    int motions;  // mickeys down, one at a time, while the button is held
    int rotation;
  } cases[] = {
      {1, 0, 1},   {10, 0, 1},  {30, 0, 1},   {60, 0, 1},  {100, 0, 1},
      {200, 0, 1}, {400, 0, 1}, {1000, 0, 1}, {600, 1, 2}, {600, 2, 3},
  };
  for (const auto& c : cases) {
    std::string actions = "mouse press left\n";
    for (int i = 0; i < c.motions; ++i) actions += "wait 100\nmouse move 0 1\n";
    actions += "wait " + std::to_string(c.hold_ms - 100 * c.motions) + "\nmouse release left\n";
    actions += "wait 300\nkey Space\nwait 3000\n";
    const auto lines = pieces_at_rest("click", actions);
    ASSERT_FALSE(lines.empty()) << c.hold_ms << " ms";
    EXPECT_EQ(field(lines[0], "rotation"), c.rotation) << c.hold_ms << " ms, " << c.motions << " motions";
  }
}

TEST(MouseButtonsInAGame, TheRightButtonDropsOnePieceAPressWithoutASlide) {
  // A click drops the first piece where it is; held on for 4 s it neither slides that piece
  // after its landing nor drops the next one, which is still falling when the button is let go.
  const auto clicked = pieces_at_rest("drop-click", hold("right", 60) + "wait 4000\n");
  const auto held = pieces_at_rest("drop-held", hold("right", 4000));
  ASSERT_EQ(clicked.size(), 1u);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(field(held[0], "column"), field(clicked[0], "column"));
  EXPECT_EQ(field(held[0], "row"), field(clicked[0], "row"));
}

}  // namespace
