// The 8x14 font: the rows every copy of the font must share, the metrics the program's texts
// rely on, and the seamless joins of the line-drawing and block characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "display/font.h"

namespace {

using Glyph = std::array<uint8_t, FONT_HEIGHT>;

Glyph glyph(int code) {
  Glyph g{};
  for (int row = 0; row < FONT_HEIGHT; ++row) g[row] = font_8x14[code * FONT_HEIGHT + row];
  return g;
}

bool pixel(int code, int x, int row) { return (font_8x14[code * FONT_HEIGHT + row] >> (7 - x)) & 1; }

// Rows that hold at least one set pixel, as a bit set (bit r = row r).
uint32_t inked_rows(int code) {
  uint32_t rows = 0;
  for (int row = 0; row < FONT_HEIGHT; ++row)
    if (font_8x14[code * FONT_HEIGHT + row]) rows |= 1u << row;
  return rows;
}

uint32_t row_span(int first, int last) { return ((1u << (last + 1)) - 1) & ~((1u << first) - 1); }

std::string name(int code) {
  char s[8];
  std::snprintf(s, sizeof s, "%02Xh", code);
  return s;
}

}  // namespace

TEST(Font, TellingRowsAreExact) {
  EXPECT_EQ(glyph('A'), (Glyph{0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00}));
  EXPECT_EQ(glyph('g'), (Glyph{0x00, 0x00, 0x00, 0x00, 0x00, 0x76, 0xCC, 0xCC, 0xCC, 0x7C, 0x0C, 0xCC, 0x78, 0x00}));
  EXPECT_EQ(glyph('0'), (Glyph{0x00, 0x00, 0x7C, 0xC6, 0xCE, 0xDE, 0xF6, 0xE6, 0xC6, 0xC6, 0x7C, 0x00, 0x00, 0x00}));
}

TEST(Font, BlankGlyphsAreBlank) {
  for (int code : {0x00, 0x20, 0xFF}) EXPECT_EQ(inked_rows(code), 0u) << name(code);
}

TEST(Font, EveryOtherGlyphIsDrawn) {
  for (int code = 0x01; code < 0xFF; ++code) {
    if (code != 0x20) {
      EXPECT_NE(inked_rows(code), 0u) << name(code);
    }
  }
}

// Rows 0, 1 and 13 stay free in every letter and digit, Latin and Cyrillic, so that lines of
// text never touch.
TEST(FontMetrics, LettersAndDigitsKeepTheOuterRowsFree) {
  const uint32_t outer = row_span(0, 1) | row_span(13, 13);
  auto check = [&](int first, int last) {
    for (int code = first; code <= last; ++code) EXPECT_EQ(inked_rows(code) & outer, 0u) << name(code);
  };
  check('0', '9');
  check('A', 'Z');
  check('a', 'z');
  check(0x80, 0xAF);
  check(0xE0, 0xEF);
}

TEST(FontMetrics, CapitalsAndDigitsStandOnRowsTwoToTen) {
  std::string tall = "0123456789ABCDEFGHIJKLMNOPRSTUVWXYZ";
  for (char c : tall) {
    EXPECT_EQ(inked_rows(c) & ~row_span(2, 10), 0u) << c;
    EXPECT_EQ(inked_rows(c) & (1u << 2), 1u << 2) << c << " starts below row 2";
    EXPECT_EQ(inked_rows(c) & (1u << 10), 1u << 10) << c << " ends above row 10";
  }
  EXPECT_EQ(inked_rows('Q'), row_span(2, 11)) << "Q's tail reaches row 11";
}

TEST(FontMetrics, SmallLettersHangFromTheirLines) {
  // x-height letters start at row 5; the ones with ascenders use rows 2 to 4 as well.
  for (char c : std::string("acegmnopqrsuvwxyz")) {
    EXPECT_EQ(inked_rows(c) & row_span(0, 4), 0u) << c;
    EXPECT_NE(inked_rows(c) & (1u << 5), 0u) << c;
  }
  for (char c : std::string("bdfhkl")) EXPECT_NE(inked_rows(c) & (1u << 2), 0u) << c;
  // Descenders reach row 12; every other small letter ends on row 10.
  for (char c = 'a'; c <= 'z'; ++c) {
    bool descends = std::string("gjpqy").find(c) != std::string::npos;
    if (descends) {
      EXPECT_NE(inked_rows(c) & (1u << 12), 0u) << c;
    } else {
      EXPECT_EQ(inked_rows(c) & row_span(11, 13), 0u) << c;
    }
  }
  EXPECT_EQ(inked_rows('_'), 1u << 12);
}

TEST(FontMetrics, PrintableCharactersLeaveTheRightColumnFree) {
  for (int code = 0x20; code <= 0x7E; ++code) {
    bool wide = code == '*' || code == '_';
    bool right_column = false;
    for (int row = 0; row < FONT_HEIGHT; ++row) right_column |= pixel(code, 7, row);
    EXPECT_EQ(right_column, wide) << "'" << static_cast<char>(code) << "'";
  }
}

namespace {

// Which line leaves each edge of the line-drawing characters (0 none, 1 single, 2 double),
// and the number of separate strokes the character is drawn with: 1 where all its lines join,
// more where double lines run side by side.
struct Arms {
  int code, up, down, left, right, strokes;
};
constexpr Arms LINE_GLYPHS[] = {
    {0xB3, 1, 1, 0, 0, 1}, {0xB4, 1, 1, 1, 0, 1}, {0xB5, 1, 1, 2, 0, 1}, {0xB6, 2, 2, 1, 0, 2}, {0xB7, 0, 2, 1, 0, 1},
    {0xB8, 0, 1, 2, 0, 1}, {0xB9, 2, 2, 2, 0, 3}, {0xBA, 2, 2, 0, 0, 2}, {0xBB, 0, 2, 2, 0, 2}, {0xBC, 2, 0, 2, 0, 2},
    {0xBD, 2, 0, 1, 0, 1}, {0xBE, 1, 0, 2, 0, 1}, {0xBF, 0, 1, 1, 0, 1}, {0xC0, 1, 0, 0, 1, 1}, {0xC1, 1, 0, 1, 1, 1},
    {0xC2, 0, 1, 1, 1, 1}, {0xC3, 1, 1, 0, 1, 1}, {0xC4, 0, 0, 1, 1, 1}, {0xC5, 1, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2, 1},
    {0xC7, 2, 2, 0, 1, 2}, {0xC8, 2, 0, 0, 2, 2}, {0xC9, 0, 2, 0, 2, 2}, {0xCA, 2, 0, 2, 2, 3}, {0xCB, 0, 2, 2, 2, 3},
    {0xCC, 2, 2, 0, 2, 3}, {0xCD, 0, 0, 2, 2, 2}, {0xCE, 2, 2, 2, 2, 4}, {0xCF, 1, 0, 2, 2, 2}, {0xD0, 2, 0, 1, 1, 1},
    {0xD1, 0, 1, 2, 2, 2}, {0xD2, 0, 2, 1, 1, 1}, {0xD3, 2, 0, 0, 1, 1}, {0xD4, 1, 0, 0, 2, 1}, {0xD5, 0, 1, 0, 2, 1},
    {0xD6, 0, 2, 0, 1, 1}, {0xD7, 2, 2, 1, 1, 1}, {0xD8, 1, 1, 2, 2, 1}, {0xD9, 1, 0, 1, 0, 1}, {0xDA, 0, 1, 0, 1, 1},
};

enum class Edge { top, bottom, left, right };

// The set pixels along one edge of a glyph, as a bit set along that edge.
uint32_t edge_pixels(int code, Edge edge) {
  uint32_t bits = 0;
  if (edge == Edge::top || edge == Edge::bottom) {
    uint8_t row = font_8x14[code * FONT_HEIGHT + (edge == Edge::top ? 0 : FONT_HEIGHT - 1)];
    bits = row;
  } else {
    for (int row = 0; row < FONT_HEIGHT; ++row)
      if (pixel(code, edge == Edge::left ? 0 : 7, row)) bits |= 1u << row;
  }
  return bits;
}

}  // namespace

// Every line that leaves a cell meets the line of each neighbour it can join pixel for pixel,
// and an edge that no line crosses is blank, so frames close without gaps or stubs.
TEST(FontLines, LinesMeetTheirNeighboursAtTheCellEdges) {
  for (const Arms& a : LINE_GLYPHS) {
    SCOPED_TRACE(name(a.code));
    EXPECT_EQ(edge_pixels(a.code, Edge::top) != 0, a.up != 0);
    EXPECT_EQ(edge_pixels(a.code, Edge::bottom) != 0, a.down != 0);
    EXPECT_EQ(edge_pixels(a.code, Edge::left) != 0, a.left != 0);
    EXPECT_EQ(edge_pixels(a.code, Edge::right) != 0, a.right != 0);
    for (const Arms& b : LINE_GLYPHS) {
      if (a.right && a.right == b.left) {
        EXPECT_EQ(edge_pixels(a.code, Edge::right), edge_pixels(b.code, Edge::left)) << "beside " << name(b.code);
      }
      if (a.down && a.down == b.up) {
        EXPECT_EQ(edge_pixels(a.code, Edge::bottom), edge_pixels(b.code, Edge::top)) << "above " << name(b.code);
      }
    }
  }
  // Single and double lines are told apart at the edge.
  EXPECT_NE(edge_pixels(0xC4, Edge::left), edge_pixels(0xCD, Edge::left));
  EXPECT_NE(edge_pixels(0xB3, Edge::top), edge_pixels(0xBA, Edge::top));
}

// 4-connected groups of set pixels.
int stroke_count(int code) {
  std::array<bool, 8 * FONT_HEIGHT> seen{};
  int strokes = 0;
  for (int start = 0; start < 8 * FONT_HEIGHT; ++start) {
    if (seen[start] || !pixel(code, start % 8, start / 8)) continue;
    ++strokes;
    std::vector<int> open{start};
    seen[start] = true;
    while (!open.empty()) {
      int p = open.back();
      open.pop_back();
      int x = p % 8, y = p / 8;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& [nx, ny] : next) {
        int q = ny * 8 + nx;
        if (nx < 0 || nx > 7 || ny < 0 || ny >= FONT_HEIGHT || seen[q] || !pixel(code, nx, ny)) continue;
        seen[q] = true;
        open.push_back(q);
      }
    }
  }
  return strokes;
}

// Inside the cell the lines meet without gaps: a break in a corner or a junction would split a
// stroke in two. Where single lines meet, the crossing at the centre is filled.
TEST(FontLines, LinesJoinInsideTheCell) {
  for (const Arms& a : LINE_GLYPHS) {
    EXPECT_EQ(stroke_count(a.code), a.strokes) << name(a.code);
    if (std::max({a.up, a.down, a.left, a.right}) == 1) {
      EXPECT_TRUE(pixel(a.code, 3, 6) && pixel(a.code, 4, 6)) << name(a.code);
    }
  }
}

// A line running straight through a cell is the same line at both edges.
TEST(FontLines, StraightLinesCrossTheWholeCell) {
  for (int code : {0xB3, 0xBA}) {
    Glyph g = glyph(code);
    for (int row = 1; row < FONT_HEIGHT; ++row) EXPECT_EQ(g[row], g[0]) << name(code);
  }
  for (int code : {0xC4, 0xCD})
    for (int row = 0; row < FONT_HEIGHT; ++row)
      EXPECT_TRUE(glyph(code)[row] == 0x00 || glyph(code)[row] == 0xFF) << name(code);
}

TEST(FontBlocks, BlocksFillTheirPartOfTheCellExactly) {
  for (int row = 0; row < FONT_HEIGHT; ++row) {
    bool upper = row < FONT_HEIGHT / 2;
    EXPECT_EQ(glyph(0xDB)[row], 0xFF);
    EXPECT_EQ(glyph(0xDF)[row], upper ? 0xFF : 0x00) << "upper half, row " << row;
    EXPECT_EQ(glyph(0xDC)[row], upper ? 0x00 : 0xFF) << "lower half, row " << row;
    EXPECT_EQ(glyph(0xDD)[row], 0xF0) << "left half, row " << row;
    EXPECT_EQ(glyph(0xDE)[row], 0x0F) << "right half, row " << row;
  }
}

// The shades are even dithers that repeat within the cell, so a field of them shows no seams.
TEST(FontBlocks, ShadesAreSeamlessDithers) {
  const int expected_pixels[] = {FONT_HEIGHT * 2, FONT_HEIGHT * 4, FONT_HEIGHT * 6};
  for (int i = 0; i < 3; ++i) {
    int code = 0xB0 + i;
    SCOPED_TRACE(name(code));
    Glyph g = glyph(code);
    int pixels = 0;
    for (int row = 0; row < FONT_HEIGHT; ++row) {
      EXPECT_EQ(g[row] >> 4, g[row] & 0x0F) << "repeats across, row " << row;
      EXPECT_EQ(g[row], g[(row + 2) % FONT_HEIGHT]) << "repeats down, row " << row;
      EXPECT_EQ(std::popcount(g[row]), expected_pixels[i] / FONT_HEIGHT) << "row " << row;
      pixels += std::popcount(g[row]);
    }
    EXPECT_EQ(pixels, expected_pixels[i]);
  }
  EXPECT_NE(glyph(0xB0)[0], glyph(0xB0)[1]) << "alternate rows, so that the dots do not line up in stripes";
}

// F0h and F1h are one picture drawn in two cells: whatever reaches the right edge of the first
// continues at the left edge of the second.
TEST(FontCursor, NameCursorCellsFormOnePicture) {
  EXPECT_NE(edge_pixels(0xF0, Edge::right), 0u);
  EXPECT_EQ(edge_pixels(0xF0, Edge::right), edge_pixels(0xF1, Edge::left));
}
