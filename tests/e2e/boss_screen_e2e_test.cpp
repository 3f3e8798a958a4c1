// The boss screen through the headless runner: from a game, between pieces, in a demonstration
// and from the main menu, there and back, and the two ways it ends the program, each with the
// result stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/png_reader.h"
#include "tests/support/run_program.h"

namespace {

constexpr uint32_t BLUE = 0x0000AA, CYAN = 0x00AAAA, BLACK = 0x000000, GREY = 0xAAAAAA;

std::string script(const char* name) {
  return test::read_text(std::filesystem::path(ZELMOT_SOURCE_DIR) / "tests" / "e2e" / "scripts" / name);
}

test::Picture shot(const std::filesystem::path& dir, const char* name) {
  test::Picture p;
  EXPECT_TRUE(test::read_png((dir / (std::string(name) + ".png")).string(), p)) << name;
  if (p.pixels.empty()) p = test::Picture{640, 350, std::vector<uint32_t>(640 * 350, 0xFFFFFFFF)};
  return p;
}

// The top-left pixel of a text cell: the background for blanks, letters and digits.
uint32_t cell_corner(const test::Picture& p, int column, int row) { return p.at(8 * column, 14 * row); }

struct CellColour {
  int column, row;
  uint32_t rgb;
};
void expect_cells(const test::Picture& p, const char* name, std::initializer_list<CellColour> cells) {
  for (const auto& c : cells)
    EXPECT_EQ(cell_corner(p, c.column, c.row), c.rgb) << name << " cell " << c.column << "," << c.row;
}

// The disk test, the dialog with Continue selected, and the dialog with Don't Continue selected.
void expect_disk_test(const test::Picture& p) {
  expect_cells(p, "disk test",
               {{1, 1, BLUE}, {30, 0, CYAN}, {49, 0, CYAN}, {50, 0, BLUE}, {31, 23, CYAN}, {21, 20, BLUE}});
}
void expect_dialog(const test::Picture& p, bool continue_selected) {
  const uint32_t on = continue_selected ? BLACK : CYAN, off = continue_selected ? CYAN : BLACK;
  expect_cells(p, "dialog", {{21, 9, CYAN}, {26, 13, on}, {37, 13, off}, {58, 16, GREY}});
}

// The game screen is back as it was; only the falling piece has gone on (by a row, and in a
// demonstration by the move chosen before Esc), since its time ran out behind the disguise.
// Colour 13 (the lamp) blinks, so it may be caught in another phase.
void expect_only_the_piece_moved(const test::Picture& before, const test::Picture& back) {
  const auto blink_phase = [](uint32_t rgb) { return rgb == 0x555555 || rgb == 0xFFFFFF || rgb == 0xFF55FF; };
  int top = 350, bottom = -1, changed = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (before.at(x, y) == back.at(x, y) || (blink_phase(before.at(x, y)) && blink_phase(back.at(x, y)))) continue;
      ++changed;
      EXPECT_TRUE(x >= 240 && x < 400 && y >= 48 && y < 290) << "outside the well: " << x << "," << y;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_GT(changed, 0);
  EXPECT_LE(bottom - top, 5 * 12) << "more than the piece moved";
}

TEST(BossScreenRun, EscWhileAPieceFallsHidesTheGameAndCBringsItBack) {
  const test::ScratchDir dir("boss-game");
  const auto run = test::run_script(dir, script("boss_in_game.txt"), "--seed 3");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(test::state_number(run.state, "video_mode"), 16);

  expect_disk_test(shot(dir, "boss"));
  expect_dialog(shot(dir, "dialog"), true);
  expect_dialog(shot(dir, "swapped"), false);
  expect_only_the_piece_moved(shot(dir, "before"), shot(dir, "back"));
}

TEST(BossScreenRun, EscInADemonstrationHidesItAndTheComputerPlaysOn) {
  const test::ScratchDir dir("boss-demo");
  const auto run = test::run_script(dir, script("boss_in_demo.txt"), "--seed 4");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  expect_disk_test(shot(dir, "boss"));
  expect_dialog(shot(dir, "dialog"), true);
  const test::Picture back = shot(dir, "back");
  expect_only_the_piece_moved(shot(dir, "before"), back);
  // Neither Esc nor the dialog's C ended the demonstration: the same game goes on.
  EXPECT_EQ(test::state_number(run.state, "demo_mode"), 1) << run.state;
  EXPECT_EQ(test::state_number(run.state, "games_ended"), 0) << run.state;
  EXPECT_FALSE(shot(dir, "later").pixels == back.pixels) << "the computer stopped playing";
}

TEST(BossScreenRun, EscBetweenPiecesHidesTheGameAndTheNextPieceFollows) {
  const test::ScratchDir dir("boss-between");
  const auto run = test::run_script(dir, script("boss_between_pieces.txt"), "--seed 3");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  expect_disk_test(shot(dir, "boss"));
  EXPECT_EQ(test::state_number(run.state, "video_mode"), 16);
  EXPECT_EQ(test::state_number(run.state, "pieces_played"), 2);
  // Back in the game: the well's frame is there again where the text screen was blue.
  EXPECT_NE(cell_corner(shot(dir, "back"), 1, 1), BLUE);
}

TEST(BossScreenRun, EscInTheMenuAndBackGivesTheMenuPixelForPixel) {
  const test::ScratchDir dir("boss-menu");
  const auto run = test::run_script(dir, script("boss_in_menu.txt"), "--seed 3");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  expect_disk_test(shot(dir, "boss"));
  expect_dialog(shot(dir, "swapped"), false);
  // Everything but the pointer, whose two frames take turns: the box of its backdrop and
  // shadow at its starting place (the script does not move it) is left out.
  const auto without_pointer = [](test::Picture p) {
    for (int y = 170; y < 170 + 25; ++y)
      for (int x = 304; x < 304 + 7 * 8; ++x) p.pixels[static_cast<size_t>(y * p.width + x)] = 0;
    return p;
  };
  const test::Picture before = shot(dir, "before"), back = shot(dir, "back");
  EXPECT_TRUE(before.pixels != without_pointer(before).pixels);  // the pointer is where it is left out
  EXPECT_TRUE(without_pointer(before).pixels == without_pointer(back).pixels);
}

TEST(BossScreenRun, BackInTheMenuItWaitsItsWholeIdleTimeAgain) {
  const test::ScratchDir dir("boss-idle");
  // 30 s behind the boss screen, then Continue: the menu stays for its 400 ticks (22 s) from
  // there before it starts the demonstration.
  const auto run = test::run_script(dir,
                                    "wait 500\nkey Enter\nwait 500\nkey Enter\nwait 500\nshot menu\nkey Esc\n"
                                    "wait 30000\nkey Esc\nwait 100\nkey c\nwait 21000\nshot still\nwait 2000\n",
                                    "--seed 3 --no-mouse");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_TRUE(shot(dir, "still").pixels == shot(dir, "menu").pixels);
  EXPECT_EQ(test::state_number(run.state, "demo_mode"), 1) << run.state;
}

TEST(BossScreenRun, DontContinueAndTheFinishedTestEndTheProgramWithTheResultStored) {
  struct Case {
    const char* script;
    std::vector<const char*> shown;  // texts the state's screen rows must hold
  };
  const Case cases[] = {
      {"boss_dont_continue.txt", {"Interrupted by user"}},
      // The whole test: the bar full, 100 %, and the elapsed time at the estimate.
      {"boss_finished.txt",
       {"Finished", "║     00:16:12      │ ██████████████████████████████████ │ ▒ - Unused block    ║",
        "║   Elapsed Time    │           100% completed           │ B - Bad block       ║",
        "║     00:16:12      │    Press Esc to stop Disk Test     │ block = 40 sectors  ║"}},
  };
  for (const Case& c : cases) {
    const test::ScratchDir dir("boss-end");
    const auto run = test::run_script(dir, script(c.script), "--seed 3");
    ASSERT_EQ(run.status, 0) << c.script << run.stderr_text;
    EXPECT_NE(run.state.find("\"ended\": \"program ended\""), std::string::npos) << run.state;
    EXPECT_EQ(test::state_number(run.state, "video_mode"), 3);
    for (const char* text : c.shown) EXPECT_NE(run.state.find(text), std::string::npos) << text << "\n" << run.state;
    const long long score = test::state_number(run.state, "score");
    EXPECT_GE(score, 4000) << c.script;

    // The next start finds the result in the table of best results.
    const auto next = test::run_script(dir, script("menu_and_quit.txt"));
    ASSERT_EQ(next.status, 0) << next.stderr_text;
    const std::string table = next.state.substr(next.state.find("\"high_scores\""));
    EXPECT_NE(table.find("\"score\": " + std::to_string(score) + "}"), std::string::npos) << c.script << table;
  }
}

}  // namespace
