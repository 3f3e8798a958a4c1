/*
 * Draws the whole sheet into an RGB buffer in memory and then encodes it with libpng, so the
 * output file is opened only once drawing is finished. write_preview_sheet sizes the Canvas from
 * the glyph table and the lines that specimen_lines returns, fills the table, then sets the lines
 * below it. Both parts draw through Canvas::glyph, which enlarges a font cell by way of
 * Canvas::fill. Specimen text holds font codes in plain strings, so a char must go back through
 * unsigned char before it selects a glyph.
 */
#include "preview_sheet.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Scale of one font pixel in the sheet: 3 wide by 4 tall comes close to the 4:3 picture of the
// 640x350 screen, whose pixels are about 1.37 times as tall as wide.
constexpr int SCALE_X = 3;
constexpr int SCALE_Y = 4;
// A cell is 24 by 56 output pixels. The 80-column specimen is thus 1,920 wide and sets the width
// of the sheet, as the table needs only 418.
constexpr int CELL_W = GLYPH_COLUMNS * SCALE_X;
constexpr int CELL_H = GLYPH_ROWS * SCALE_Y;
constexpr int GAP = 2;  // grid lines between the cells of the table
constexpr int MARGIN = 12;
constexpr int SPECIMEN_COLUMNS = 80;

struct Rgb {
  uint8_t r, g, b;
};
constexpr Rgb BACKGROUND{0x00, 0x00, 0x00};
constexpr Rgb GRID{0x00, 0x00, 0xAA};
constexpr Rgb GLYPH{0xAA, 0xAA, 0xAA};
constexpr Rgb SPECIMEN_FG{0xFF, 0xFF, 0xFF};
constexpr Rgb SPECIMEN_BG{0x00, 0x00, 0xAA};
constexpr Rgb NAME_FG{0xFF, 0xFF, 0x55};
constexpr Rgb NAME_BG{0x55, 0x55, 0x55};

// Specimen lines in the font's own codes, each drawn in the colours given with it: text, the
// other character groups, and frames like those of the boss screen, set cell against cell.
struct SpecimenLine {
  // Text beyond 80 codes is not drawn, and a shorter line is filled up with code 20h in its own
  // colours, so an empty text gives a full-width blank band.
  std::string text;
  Rgb fg, bg;
};

// Both ends are included: codes(0xF2, 0xFE) gives 13 characters.
std::string codes(int first, int last) {
  std::string s;
  for (int c = first; c <= last; ++c) s += static_cast<char>(c);
  return s;
}
std::string rep(int code, int count) { return std::string(static_cast<size_t>(count), static_cast<char>(code)); }
std::string ch(int code) { return rep(code, 1); }

std::vector<SpecimenLine> specimen_lines() {
  const std::string text_lines[] = {
      "The quick brown fox jumps over the lazy dog. 0123456789 Quiz: g j p q y",
      "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG! (Q) [_] {a|b} <=> 3+4*5 ~5%",
      "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
      codes(0x80, 0x9F) + " " + codes(0xA0, 0xAF) + codes(0xE0, 0xEF),
      codes(0x01, 0x1F) + ch(0x7F) + " " + codes(0xF2, 0xFE),
  };
  std::vector<SpecimenLine> lines;
  for (const std::string& t : text_lines) lines.push_back({t, GLYPH, BACKGROUND});
  lines.push_back({"", GLYPH, BACKGROUND});

  // Four kinds of frame (double, single, single with double across, double with single
  // across), each a 2x2 window, then shades and blocks.
  const int kinds[4][11] = {
      // corner TL, horizontal, tee down, corner TR, vertical, tee right, cross, tee left,
      // corner BL, tee up, corner BR
      {0xC9, 0xCD, 0xCB, 0xBB, 0xBA, 0xCC, 0xCE, 0xB9, 0xC8, 0xCA, 0xBC},
      {0xDA, 0xC4, 0xC2, 0xBF, 0xB3, 0xC3, 0xC5, 0xB4, 0xC0, 0xC1, 0xD9},
      {0xD5, 0xCD, 0xD1, 0xB8, 0xB3, 0xC6, 0xD8, 0xB5, 0xD4, 0xCF, 0xBE},
      {0xD6, 0xC4, 0xD2, 0xB7, 0xBA, 0xC7, 0xD7, 0xB6, 0xD3, 0xD0, 0xBD},
  };
  const std::string blocks[5] = {
      rep(0xB0, 4) + rep(0xB1, 4) + rep(0xB2, 4) + rep(0xDB, 4) + "  " + ch(0x08) + ch(0x08) + ch(0xB1) + "B" +
          ch(0x08),
      rep(0xB0, 4) + rep(0xB1, 4) + rep(0xB2, 4) + rep(0xDB, 4) + "  " + ch(0x08) + "BB" + ch(0xB1) + ch(0x08),
      rep(0xDC, 4) + rep(0xDF, 4) + rep(0xDD, 4) + rep(0xDE, 4),
      rep(0xDF, 4) + rep(0xDC, 4) + rep(0xDE, 4) + rep(0xDD, 4) + "  " + ch(0xF4),
      ch(0xDB) + rep(0xDF, 3) + ch(0xDC) + rep(0xDB, 2) + ch(0xDC) + ch(0xDD) + ch(0xDE) + ch(0xDD) + ch(0xDE) +
          ch(0xDB) + rep(0xDC, 2) + ch(0xDB) + "  " + ch(0xF5),
  };
  // Each pass builds one text row of all four frames and appends the block pattern of the same
  // index. A frame is 9 cells wide and followed by 2 blanks, so the patterns start at column 1 + 4
  // * 11 = 45 and have 35 columns left.
  for (int row = 0; row < 5; ++row) {
    std::string s = " ";
    for (const auto& k : kinds) {
      auto line = [&](int left, int fill, int mid, int right) {
        return ch(left) + rep(fill, 3) + ch(mid) + rep(fill, 3) + ch(right);
      };
      if (row == 0) s += line(k[0], k[1], k[2], k[3]);
      // Rows 1 and 3 are the insides of the windows: the vertical piece serves as left side,
      // divider and right side, with blanks between.
      if (row == 1 || row == 3) s += line(k[4], ' ', k[4], k[4]);
      if (row == 2) s += line(k[5], k[1], k[6], k[7]);
      if (row == 4) s += line(k[8], k[1], k[9], k[10]);
      s += "  ";
    }
    s += blocks[row];
    lines.push_back({s, SPECIMEN_FG, SPECIMEN_BG});
  }
  lines.push_back({"", SPECIMEN_FG, SPECIMEN_BG});

  // A status panel in the manner of the boss screen.
  lines.push_back({ch(0xC7) + rep(0xC4, 6) + " Time " + rep(0xC4, 7) + ch(0xC2) + rep(0xC4, 14) + " Status " +
                       rep(0xC4, 14) + ch(0xC2) + rep(0xC4, 6) + " Legend " + rep(0xC4, 7) + ch(0xB6),
                   SPECIMEN_FG, SPECIMEN_BG});
  lines.push_back({ch(0xBA) + "     00:16:12      " + ch(0xB3) + " " + rep(0xDB, 12) + rep(0xB0, 22) + " " + ch(0xB3) +
                       " " + ch(0xB1) + " - Unused block    " + ch(0xBA),
                   SPECIMEN_FG, SPECIMEN_BG});
  lines.push_back({ch(0xC8) + rep(0xCD, 19) + ch(0xCF) + rep(0xCD, 36) + ch(0xCF) + rep(0xCD, 21) + ch(0xBC),
                   SPECIMEN_FG, SPECIMEN_BG});

  // The name field with its two-cell cursor, as name entry draws it.
  lines.push_back({"", NAME_FG, NAME_BG});
  // Three fields side by side, with four letters, one letter and none, each with the cursor after
  // its text.
  lines.push_back({"    Qwer" + ch(0xF0) + ch(0xF1) + "       Q" + ch(0xF0) + ch(0xF1) + "         " + ch(0xF0) +
                       ch(0xF1) + "      ",
                   NAME_FG, NAME_BG});
  lines.push_back({"", NAME_FG, NAME_BG});
  return lines;
}

// Pixels lie row by row from the top, three bytes each in the order red, green, blue, which is the
// layout libpng is given for its rows.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    fill(0, 0, width, height, BACKGROUND);
  }
  int width() const { return width_; }
  int height() const { return height_; }
  const uint8_t* row(int y) const { return &pixels_[static_cast<size_t>(y * width_) * 3]; }

  // Nothing is clipped: the rectangle must lie wholly inside the canvas, or the writes leave the
  // buffer.
  void fill(int x0, int y0, int w, int h, Rgb c) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        uint8_t* p = &pixels_[static_cast<size_t>(y * width_ + x) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
      }
  }

  // Paints the full cell in the background first, then one 3 by 4 block per set bit. Bit 7 is
  // leftmost: at x = 2 the mask is 20h and the block starts 6 pixels into the cell. The code must
  // be from 0 to 255.
  void glyph(const FontGrid& grid, int code, int x0, int y0, Rgb fg, Rgb bg) {
    fill(x0, y0, CELL_W, CELL_H, bg);
    for (int r = 0; r < GLYPH_ROWS; ++r) {
      uint8_t bits = grid.bytes[static_cast<size_t>(code * GLYPH_ROWS + r)];
      for (int x = 0; x < GLYPH_COLUMNS; ++x)
        if (bits & (0x80 >> x)) fill(x0 + x * SCALE_X, y0 + r * SCALE_Y, SCALE_X, SCALE_Y, fg);
    }
  }

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool write_preview_sheet(const FontGrid& grid, const std::string& path, std::string& reason) {
  const int table_w = 16 * CELL_W + 17 * GAP;
  const int table_h = 16 * CELL_H + 17 * GAP;
  const int specimen_w = SPECIMEN_COLUMNS * CELL_W;
  const std::vector<SpecimenLine> specimen = specimen_lines();
  const int specimen_rows = static_cast<int>(specimen.size());
  // The three vertical margins go above the table, between table and specimen, and below the
  // specimen.
  Canvas canvas(2 * MARGIN + std::max(table_w, specimen_w), 3 * MARGIN + table_h + specimen_rows * CELL_H);

  // The grid colour is laid under the whole table; the cells then cover all but the 2-pixel gaps,
  // which remain as lines. Code 41h goes to column 1, row 4, at x = 14 + 26 = 40 and y = 14 + 4 *
  // 58 = 246.
  canvas.fill(MARGIN, MARGIN, table_w, table_h, GRID);
  for (int code = 0; code < GLYPH_COUNT; ++code)
    canvas.glyph(grid, code, MARGIN + GAP + (code % 16) * (CELL_W + GAP), MARGIN + GAP + (code / 16) * (CELL_H + GAP),
                 GLYPH, BACKGROUND);

  int y = 2 * MARGIN + table_h;
  for (const SpecimenLine& line : specimen) {
    for (int col = 0; col < SPECIMEN_COLUMNS; ++col) {
      // Without the unsigned cast, codes from 80h up could turn negative where char is signed and
      // index before the font data.
      int code = col < static_cast<int>(line.text.size())
                     ? static_cast<unsigned char>(line.text[static_cast<size_t>(col)])
                     : ' ';
      // Name entry draws its cursor in white after the yellow letters.
      bool cursor = line.bg.r == NAME_BG.r && (code == 0xF0 || code == 0xF1);
      canvas.glyph(grid, code, MARGIN + col * CELL_W, y, cursor ? SPECIMEN_FG : line.fg, line.bg);
    }
    y += CELL_H;
  }

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    reason = "cannot create the file";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Catches the failure of either allocation; libpng accepts a null png here.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    reason = "out of memory";
    return false;
  }
  // libpng reports errors by jumping back to this point. The canvas and file are built before it,
  // and no object with a destructor is declared after it in this function, so the jump skips no
  // cleanup here. png and info must not be reassigned below, or their values would be uncertain
  // after the jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    reason = "libpng could not write the image";
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()), static_cast<png_uint_32>(canvas.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int row = 0; row < canvas.height(); ++row) png_write_row(png, canvas.row(row));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The last bytes may still sit in the stdio buffer, and FileCloser drops the result of fclose,
  // so flushing here is what lets a late failure such as a full disk be reported.
  if (std::fflush(file.get()) != 0) {
    reason = "write error";
    return false;
  }
  return true;
}
