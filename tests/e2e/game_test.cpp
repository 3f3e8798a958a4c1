// Whole games through the headless runner: the built program plays the scripts in
// tests/e2e/scripts, and the test reads the well back from the screenshots, cell by cell and
// pixel by pixel, knowing only the rules and the catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "display/block_pattern_table.h"
#include "engine/catalogue.h"
#include "tests/e2e/png_reader.h"
#include "tests/support/run_program.h"

namespace {

using Cell = std::pair<int, int>;  // column, row
using Cells = std::set<Cell>;

std::string script(const char* name) {
  return test::read_text(std::filesystem::path(ZELMOT_SOURCE_DIR) / "tests" / "e2e" / "scripts" / name);
}

Cells piece_cells(int kind, int rotation, int column, int row) {
  Cells out;
  for (int i = 0; i < cell_count[kind]; ++i)
    out.insert({column + cell_dx[kind][rotation][i], row + cell_dy[kind][rotation][i]});
  return out;
}

// A screenshot seen as the cell grid of the screen.
class Shot {
 public:
  explicit Shot(const std::filesystem::path& path) { ok_ = test::read_png(path.string(), picture_); }
  bool ok() const { return ok_; }

  // The block of cell (c, r) is pattern p up to the palette: wherever the pattern has the same
  // colour digit the picture has the same colour, and the grid pixels have the grid lines' colour.
  bool cell_is_pattern(int c, int r, int p) const {
    uint32_t colour_of_digit[16];
    bool seen[16] = {};
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 16; ++x) {
        const char d = x < 15 && y < 11 ? block_pattern_pictures[p][y][x] : '0';
        const int digit = d <= '9' ? d - '0' : d - 'A' + 10;
        const uint32_t rgb = picture_.at(16 * c + x, 12 * r + 1 + y);
        if (digit == 0 && rgb != grid()) return false;
        if (seen[digit] && colour_of_digit[digit] != rgb) return false;
        seen[digit] = true;
        colour_of_digit[digit] = rgb;
      }
    }
    return true;
  }
  bool cell_is_empty(int c, int r) const { return cell_is_pattern(c, r, 14) && sample(c, r) == empty(); }
  uint32_t sample(int c, int r) const { return picture_.at(16 * c + 4, 12 * r + 5); }
  // The well's top-left grid line and its bottom-left cell, empty until a piece lands there.
  uint32_t grid() const { return picture_.at(239, 48); }
  uint32_t empty() const { return empty_; }
  void take_empty_colour_from(const Shot& s) { empty_ = s.sample(15, 23); }

  // The occupied cells of the well between two rows; every cell must be empty or a whole block.
  Cells blocks(int from_row, int to_row) const {
    Cells out;
    for (int r = from_row; r <= to_row; ++r)
      for (int c = 15; c <= 24; ++c)
        if (!cell_is_empty(c, r)) out.insert({c, r});
    return out;
  }
  // The eleven vertical and twenty-one horizontal grid lines of the well are whole.
  bool grid_lines_whole() const {
    for (int y = 48; y <= 288; ++y)
      for (int x = 239; x <= 399; x += 16)
        if (picture_.at(x, y) != grid()) return false;
    for (int y = 48; y <= 288; y += 12)
      for (int x = 239; x <= 399; ++x)
        if (picture_.at(x, y) != grid()) return false;
    return true;
  }

 private:
  test::Picture picture_;
  bool ok_ = false;
  uint32_t empty_ = 0;
};

struct Found {
  int kind, rotation, column, row;
};

// The piece of the given rotation whose cells are exactly `cells`, drawn in its own pattern.
std::optional<Found> identify(const Shot& shot, const Cells& cells, int rotation, int min_kind = 2, int max_kind = 12) {
  for (int kind = min_kind; kind <= max_kind; ++kind) {
    for (int row = 0; row <= 23; ++row) {
      for (int column = 9; column <= 24; ++column) {
        if (piece_cells(kind, rotation, column, row) != cells) continue;
        bool drawn = true;
        for (const auto& [c, r] : cells) drawn = drawn && shot.cell_is_pattern(c, r, kind);
        if (drawn) return Found{kind, rotation, column, row};
      }
    }
  }
  return std::nullopt;
}

bool fits(const Cells& stack, int kind, int rotation, int column, int row) {
  for (const auto& cell : piece_cells(kind, rotation, column, row)) {
    if (cell.first < 15 || cell.first > 24 || cell.second < 4 || cell.second > 23 || stack.count(cell)) return false;
  }
  return true;
}

// Where a piece ends that moves `moves` columns (as far as it fits) and is then dropped.
Cells moved_and_dropped(const Cells& stack, const Found& p, int moves) {
  int column = p.column;
  const int step = moves < 0 ? -1 : 1;
  for (int i = 0; i != moves; i += step)
    if (fits(stack, p.kind, p.rotation, column + step, p.row)) column += step;
  int row = p.row;
  while (fits(stack, p.kind, p.rotation, column, row + 1)) ++row;
  Cells out = stack;
  for (const auto& cell : piece_cells(p.kind, p.rotation, column, row)) out.insert(cell);
  return out;
}

TEST(Game, ThreePiecesPlacedWithTheKeys) {
  restore_catalogue();
  const test::ScratchDir dir("three-pieces");
  const auto run = test::run_script(dir, script("three_pieces.txt"), "--seed 11");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(test::state_number(run.state, "pieces_played"), 3) << run.state;
  EXPECT_EQ(test::state_number(run.state, "rows_cleared"), 0);

  Shot first(dir / "first_entered.png"), second(dir / "second_entered.png"), third(dir / "third_entered.png"),
      turned(dir / "third_turned.png");
  ASSERT_TRUE(first.ok() && second.ok() && third.ok() && turned.ok());
  for (Shot* s : {&first, &second, &third, &turned}) {
    s->take_empty_colour_from(first);
    EXPECT_TRUE(s->grid_lines_whole());
  }

  // Each piece enters in rotation 0 with its reference cell in column 18 and waits near row 4.
  const auto p1 = identify(first, first.blocks(4, 23), 0);
  ASSERT_TRUE(p1) << "no piece in the first shot";
  EXPECT_EQ(p1->column, 18);
  EXPECT_LE(p1->row, 7);

  // Five steps left (as far as the wall lets it) and dropped: it rests on the floor.
  const Cells after_first = moved_and_dropped({}, *p1, -5);
  const Cells falling2 = second.blocks(4, 10);
  EXPECT_EQ(second.blocks(11, 23), after_first);
  const auto p2 = identify(second, falling2, 0);
  ASSERT_TRUE(p2) << "no second piece";
  EXPECT_EQ(p2->column, 18);

  const Cells after_second = moved_and_dropped(after_first, *p2, +5);
  EXPECT_EQ(third.blocks(11, 23), after_second);
  for (const auto& [c, r] : after_first) EXPECT_TRUE(third.cell_is_pattern(c, r, p1->kind)) << c << "," << r;
  const auto p3 = identify(third, third.blocks(4, 10), 0);
  ASSERT_TRUE(p3) << "no third piece";

  // Down turns it a quarter turn in place (the changing piece becomes a kind-12 figure instead).
  const Cells turned_cells = turned.blocks(4, 10);
  if (p3->kind == 11) {
    bool any = false;
    for (int r = 0; r < 4; ++r) any = any || piece_cells(12, r, p3->column, p3->row) == turned_cells;
    EXPECT_TRUE(any);
  } else {
    EXPECT_EQ(turned_cells, piece_cells(p3->kind, 1, p3->column, p3->row));
    for (const auto& [c, r] : turned_cells) EXPECT_TRUE(turned.cell_is_pattern(c, r, p3->kind));
  }
}

TEST(Game, DroppingUnderTheEntryTopsOutTheWell) {
  restore_catalogue();
  const test::ScratchDir dir("top-out");
  const auto run = test::run_script(dir, script("top_out.txt"), "--seed 5");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  // The n of the play-again question ended the program before the script did.
  EXPECT_NE(run.state.find("\"ended\": \"program ended\""), std::string::npos) << run.state;
  const long long pieces = test::state_number(run.state, "pieces_played");
  EXPECT_GE(pieces, 5);
  EXPECT_LT(pieces, 40);  // fewer pieces than drops: the game was over before the script
  EXPECT_EQ(test::state_number(run.state, "rows_cleared"), 0);

  // During the question: the preview shows the kind that found no room at column 18, row 4,
  // and the well's cells near the entry (above the question's box) block it.
  Shot shot(dir / "question.png");
  ASSERT_TRUE(shot.ok());
  std::optional<Found> next;
  for (int kind = 2; kind <= 12 && !next; ++kind) {
    bool drawn = true;
    for (const auto& [c, r] : piece_cells(kind, 0, 9, 1)) drawn = drawn && shot.cell_is_pattern(c, r, kind);
    if (drawn) next = Found{kind, 0, 9, 1};
  }
  ASSERT_TRUE(next) << "no preview";
  bool blocked = false;
  for (const auto& [c, r] : piece_cells(next->kind, 0, 18, 4)) blocked = blocked || !shot.cell_is_pattern(c, r, 14);
  EXPECT_TRUE(blocked);
  for (int r = 4; r <= 8; ++r) {
    for (int c = 15; c <= 24; ++c) {
      // Every cell there is a whole block or empty.
      bool whole = shot.cell_is_pattern(c, r, 14);
      for (int p = 2; p <= 12 && !whole; ++p) whole = shot.cell_is_pattern(c, r, p);
      EXPECT_TRUE(whole) << c << "," << r;
    }
  }
}

}  // namespace
