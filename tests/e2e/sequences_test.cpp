// The opening, the end of a game and the next game through the headless runner, read back
// from the screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "sequences/ticker_text.h"
#include "tests/e2e/png_reader.h"
#include "tests/support/run_program.h"

namespace {

using Pictures = std::vector<test::Picture>;

test::Picture shot(const std::filesystem::path& dir, const std::string& name) {
  test::Picture p;
  EXPECT_TRUE(test::read_png((dir / (name + ".png")).string(), p)) << name;
  return p;
}

// The pixels of lines first to last, as one string to compare.
std::vector<uint32_t> lines(const test::Picture& p, int first, int last, int x0 = 0, int x1 = 639) {
  std::vector<uint32_t> out;
  if (p.pixels.empty()) return out;
  for (int y = first; y <= last; ++y)
    for (int x = x0; x <= x1; ++x) out.push_back(p.at(x, y));
  return out;
}

// `count` shots `step_ms` apart, named PREFIX_0 ...
std::string shots(const std::string& prefix, int count, int step_ms) {
  std::string s;
  for (int i = 0; i < count; ++i)
    s += "wait " + std::to_string(step_ms) + "\nshot " + prefix + "_" + std::to_string(i) + "\n";
  return s;
}
Pictures read_shots(const std::filesystem::path& dir, const std::string& prefix, int count) {
  Pictures out;
  for (int i = 0; i < count; ++i) out.push_back(shot(dir, prefix + "_" + std::to_string(i)));
  return out;
}

constexpr uint32_t DARK_GREY = 0x555555;  // the empty cells of the well
int dark_grey_in_well(const test::Picture& p) {
  int n = 0;
  for (int y = 49; y <= 287; ++y)
    for (int x = 240; x <= 399; ++x) n += p.at(x, y) == DARK_GREY;
  return n;
}

TEST(Sequences, TheOpeningRunsUntilAKeyOrTheEndOfItsTextAndTheCreditsFollow) {
  const test::ScratchDir dir("opening");
  // A key ends the opening at once.
  auto run = test::run_script(dir,
                              "wait 1000\nshot opening_a\nwait 110\nshot opening_b\nkey Enter\nwait 20\n"
                              "shot credits_a\nwait 3000\nshot credits_b\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const auto a = shot(dir, "opening_a"), b = shot(dir, "opening_b");
  const auto credits = shot(dir, "credits_a");
  EXPECT_NE(lines(a, 320, 349), lines(b, 320, 349)) << "the ticker moves";
  EXPECT_NE(lines(a, 0, 55, 0, 76), lines(b, 0, 55, 0, 76)) << "the sun glows";
  EXPECT_EQ(lines(a, 60, 140, 300, 639), lines(b, 60, 140, 300, 639)) << "the scene stays";
  EXPECT_NE(lines(credits, 0, 349), lines(b, 0, 349));
  EXPECT_EQ(lines(credits, 0, 349), lines(shot(dir, "credits_b"), 0, 349));

  // Without input the ticker runs to its end: one frame of 110 ms for every character but two.
  const int opening_ms = static_cast<int>(ticker_text.size() - 1 - 2) * 110;
  run = test::run_script(dir,
                         "wait " + std::to_string(opening_ms - 300) + "\nshot opening_end\nwait 600\nshot credits_c\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const auto end = shot(dir, "opening_end");
  EXPECT_EQ(lines(end, 60, 140, 300, 639), lines(a, 60, 140, 300, 639)) << "still the opening";
  EXPECT_EQ(lines(shot(dir, "credits_c"), 0, 349), lines(credits, 0, 349));
}

TEST(Sequences, AClickThatEndsTheOpeningLeavesTheCreditsUpForTheNextClick) {
  const test::ScratchDir dir("opening-click");
  auto run = test::run_script(dir, "wait 1000\nkey Enter\nwait 500\nshot credits\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const auto credits = lines(shot(dir, "credits"), 0, 349);
  for (const int hold_ms : {1, 100, 300}) {
    const std::string click = "mouse press left\nwait " + std::to_string(hold_ms) + "\nmouse release left\n";
    run = test::run_script(
        dir, "wait 1000\n" + click + "wait 500\nshot after_click\n" + click + "wait 500\nshot after_second\n");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(lines(shot(dir, "after_click"), 0, 349), credits) << hold_ms << " ms";
    EXPECT_NE(lines(shot(dir, "after_second"), 0, 349), credits) << hold_ms << " ms: the next click ends them";
  }
}

TEST(Sequences, AGameEndsThroughBothSequencesAndTheNextGameStartsWithAnEmptyWell) {
  const test::ScratchDir dir("game-end");
  std::string script =
      "wait 300\nkey Enter\nwait 300\nkey Enter\nwait 500\nkey Enter\n"  // opening, credits, play
      "wait 1500\nkey Space\nwait 1500\nshot at_end\nkey Alt+A\n";       // a piece down, end
  script += shots("over", 45, 100);                                      // the game-over sequence: 3.3 s
  script += "key y\n";
  script += shots("after", 70, 100);  // darkening, the imp, the wipe: some 6 s
  script += "key Enter\nwait 1000\nshot next_game\nkey Alt+Q\nwait 300\n";
  const auto run = test::run_script(dir, script, "--seed 4");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const auto at_end = shot(dir, "at_end");
  const Pictures over = read_shots(dir, "over", 45);
  const Pictures after = read_shots(dir, "after", 70);

  // The figure shows in the strip above the well, in many frames; below line 46 nothing moves.
  std::set<std::vector<uint32_t>> strips;
  // The play-again question follows on the right (byte columns 31-79 from line 98), so the
  // picture is compared beside it.
  const auto beside_question = [](const test::Picture& p) {
    auto out = lines(p, 0, 97);
    const auto left = lines(p, 98, 349, 0, 247);
    out.insert(out.end(), left.begin(), left.end());
    return out;
  };
  for (const auto& p : over) {
    strips.insert(lines(p, 0, 46));
    EXPECT_EQ(lines(p, 47, 97), lines(at_end, 47, 97));
    EXPECT_EQ(lines(p, 98, 349, 0, 247), lines(at_end, 98, 349, 0, 247));
  }
  EXPECT_GE(strips.size(), 10u);
  // It ends with the game's own picture again, and the question beside it.
  EXPECT_EQ(beside_question(over.back()), beside_question(at_end));
  EXPECT_NE(lines(over.back(), 98, 349, 248, 639), lines(at_end, 98, 349, 248, 639)) << "no question";

  // After yes: the well darkens (its empty cells go), the imp climbs out over the dark well, and
  // a fresh empty well slides in.
  size_t i = 0;
  while (i < after.size() && dark_grey_in_well(after[i]) > 0) ++i;
  ASSERT_LT(i, after.size()) << "the well never darkened";
  std::set<std::vector<uint32_t>> climb;
  for (; i < after.size() && dark_grey_in_well(after[i]) == 0; ++i) climb.insert(lines(after[i], 0, 46));
  EXPECT_GE(climb.size(), 8u);
  ASSERT_LT(i, after.size()) << "no wipe";
  bool slid = false;
  for (; i < after.size() && dark_grey_in_well(after[i]) < 160 * 240 / 2; ++i)
    slid = slid || dark_grey_in_well(after[i]) > 0;
  EXPECT_TRUE(slid) << "the fresh well came in at once";

  // The next game's well: every cell empty but those of the piece that has just entered.
  const auto next = shot(dir, "next_game");
  int empty = 0;
  for (int r = 4; r <= 23; ++r)
    for (int c = 15; c <= 24; ++c) empty += next.at(16 * c + 4, 12 * r + 5) == DARK_GREY;
  EXPECT_GE(empty, 200 - 9);
}

TEST(Sequences, NoneEndsADemonstration) {
  const test::ScratchDir dir("demo-end");
  // The menu starts the demonstration by itself after 400 idle ticks; a key (Alt+A among them)
  // ends it.
  std::string script = "wait 300\nkey Enter\nwait 300\nkey Enter\nwait 26000\nshot demo\nkey Alt+A\n";
  script += shots("end", 40, 100);
  // Without a mouse the menu that follows stands still (no pointer stepping on it).
  const auto run = test::run_script(dir, script + "wait 300\n", "--seed 4 --no-mouse");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const auto demo = shot(dir, "demo");
  const Pictures end = read_shots(dir, "end", 40);
  EXPECT_NE(lines(demo, 0, 349), lines(end.back(), 0, 349)) << "the demonstration did not end";
  // Each shot shows the strip above the well as the game left it (but for the drip at x 310-325),
  // or the next screen entire.
  for (size_t i = 0; i < end.size(); ++i) {
    const bool game_strip = lines(end[i], 0, 46, 280, 309) == lines(end.front(), 0, 46, 280, 309) &&
                            lines(end[i], 0, 46, 326, 380) == lines(end.front(), 0, 46, 326, 380);
    const bool next_screen = lines(end[i], 0, 349) == lines(end.back(), 0, 349);
    EXPECT_TRUE(game_strip || next_screen) << "shot " << i;
  }
}

}  // namespace
