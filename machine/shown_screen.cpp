#include "machine/shown_screen.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace pc {

namespace {

constexpr PictureRect WHOLE_PICTURE{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
constexpr int BYTES_PER_LINE = 80;
constexpr size_t TEXT_BYTES = 4000;
constexpr int CELL_COLUMNS = 80, CELL_ROWS = 25, CELL_HEIGHT = 14;  // the text screen, 8 x 14 cells

// A palette change that touches more colours than this is a fade: the whole picture changes.
constexpr int MAX_PALETTE_COLOURS_TRACED = 6;

}  // namespace

const std::vector<PictureRect>& ShownScreen::take_changes(EgaAdapter& adapter, const uint8_t* text_font) {
  changes_.clear();
  const uint64_t written_before = written_epoch_;
  written_epoch_ = adapter.begin_written_epoch();
  const bool all = !valid_ || adapter.mode() != mode_ || adapter.start_address() != start_ || text_font != font_;
  uint16_t changed_colours = 0;
  for (size_t i = 0; i < 16; ++i)
    if (adapter.palette()[i] != palette_[i]) changed_colours = static_cast<uint16_t>(changed_colours | (1u << i));
  valid_ = true;
  mode_ = adapter.mode();
  start_ = adapter.start_address();
  font_ = text_font;
  palette_ = adapter.palette();

  if (mode_ == VIDEO_MODE_TEXT) {
    take_text(adapter, all || changed_colours != 0);
    return changes_;
  }
  LineMasks masks{};
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    const auto offset = static_cast<uint16_t>(start_ + y * BYTES_PER_LINE);
    if (all || adapter.written_since(written_before, offset, BYTES_PER_LINE))
      masks[static_cast<size_t>(y)] = take_line(adapter, y);
  }
  if (all || std::popcount(changed_colours) > MAX_PALETTE_COLOURS_TRACED) {
    changes_.push_back(WHOLE_PICTURE);
    return changes_;
  }
  if (changed_colours != 0) add_palette_changes(changed_colours, masks);
  build_rects(masks);
  return changes_;
}

void ShownScreen::take_text(const EgaAdapter& adapter, bool all) {
  uint8_t* copy = bytes_[0].data();
  const uint8_t* text = adapter.text();
  if (all) {
    std::memcpy(copy, text, TEXT_BYTES);
    changes_.push_back(WHOLE_PICTURE);
    return;
  }
  if (std::memcmp(copy, text, TEXT_BYTES) == 0) return;
  // The disk test changes a few cells every 30 ms for minutes on end: only the groups of four
  // cells (32 pixels, as in graphics) that changed go to the host, on all 14 lines of their row.
  static_assert(SCREEN_HEIGHT == CELL_ROWS * CELL_HEIGHT && GROUPS * GROUP_BYTES == CELL_COLUMNS);
  constexpr size_t GROUP_TEXT_BYTES = GROUP_BYTES * 2;  // character and attribute per cell
  LineMasks masks{};
  for (int row = 0; row < CELL_ROWS; ++row) {
    uint32_t mask = 0;
    for (int g = 0; g < GROUPS; ++g) {
      const size_t at = static_cast<size_t>(row * CELL_COLUMNS + g * GROUP_BYTES) * 2;
      if (std::memcmp(copy + at, text + at, GROUP_TEXT_BYTES) != 0) mask |= 1u << g;
    }
    for (int line = 0; line < CELL_HEIGHT; ++line) masks[static_cast<size_t>(row * CELL_HEIGHT + line)] = mask;
  }
  std::memcpy(copy, text, TEXT_BYTES);
  build_rects(masks);
}

uint32_t ShownScreen::take_line(const EgaAdapter& adapter, int line) {
  const auto offset = static_cast<uint16_t>(start_ + line * BYTES_PER_LINE);
  const size_t first = std::min<size_t>(BYTES_PER_LINE, PLANE_SIZE - offset);  // wraps at 64 KiB
  uint32_t mask = 0;
  for (size_t p = 0; p < 4; ++p) {
    const uint8_t* plane = adapter.plane(static_cast<int>(p));
    uint8_t wrapped[BYTES_PER_LINE];
    const uint8_t* now = plane + offset;
    if (first < BYTES_PER_LINE) {
      std::memcpy(wrapped, now, first);
      std::memcpy(wrapped + first, plane, BYTES_PER_LINE - first);
      now = wrapped;
    }
    uint8_t* kept = bytes_[p].data() + static_cast<size_t>(line) * BYTES_PER_LINE;
    if (std::memcmp(now, kept, BYTES_PER_LINE) == 0) continue;
    for (int g = 0; g < GROUPS; ++g) {
      if (std::memcmp(now + g * GROUP_BYTES, kept + g * GROUP_BYTES, GROUP_BYTES) != 0) mask |= 1u << g;
    }
    std::memcpy(kept, now, BYTES_PER_LINE);
  }
  return mask;
}

void ShownScreen::add_palette_changes(uint16_t changed_colours, LineMasks& masks) const {
  // Eight bytes of each plane at a time, 64 pixels: a pixel has colour c where every plane's bit
  // is c's bit for that plane. Each half of the word is one group of GROUP_BYTES bytes.
  static_assert(GROUP_BYTES * 2 == sizeof(uint64_t) && BYTES_PER_LINE % sizeof(uint64_t) == 0);
  std::array<std::array<uint64_t, 4>, 16> flips{};  // per changed colour: the planes to invert
  size_t colours = 0;
  for (unsigned c = 0; c < 16; ++c) {
    if ((changed_colours & (1u << c)) == 0) continue;
    for (size_t p = 0; p < 4; ++p) flips[colours][p] = (c >> p) & 1u ? 0 : ~uint64_t{0};
    ++colours;
  }
  for (size_t y = 0; y < SCREEN_HEIGHT; ++y) {
    uint32_t mask = 0;
    for (size_t w = 0; w < BYTES_PER_LINE / sizeof(uint64_t); ++w) {
      const size_t at = y * BYTES_PER_LINE + w * sizeof(uint64_t);
      uint64_t planes[4];
      for (size_t p = 0; p < 4; ++p) std::memcpy(&planes[p], bytes_[p].data() + at, sizeof(uint64_t));
      uint64_t holds = 0;  // pixels whose colour is one of the changed ones
      for (size_t i = 0; i < colours; ++i) {
        holds |= (planes[0] ^ flips[i][0]) & (planes[1] ^ flips[i][1]) & (planes[2] ^ flips[i][2]) &
                 (planes[3] ^ flips[i][3]);
      }
      // The first four bytes in memory are group 2w, the next four group 2w + 1.
      uint32_t first = 0;
      uint32_t second = 0;
      std::memcpy(&first, reinterpret_cast<const uint8_t*>(&holds), sizeof first);
      std::memcpy(&second, reinterpret_cast<const uint8_t*>(&holds) + sizeof first, sizeof second);
      if (first != 0) mask |= 1u << (2 * w);
      if (second != 0) mask |= 1u << (2 * w + 1);
    }
    masks[y] |= mask;
  }
}

void ShownScreen::build_rects(const LineMasks& masks) {
  // Bands of lines with the same mask; each run of changed groups in a band is one rectangle.
  size_t y = 0;
  while (y < SCREEN_HEIGHT) {
    const uint32_t mask = masks[y];
    size_t end = y + 1;
    while (end < SCREEN_HEIGHT && masks[end] == mask) ++end;
    for (int g = 0; g < GROUPS;) {
      if ((mask & (1u << g)) == 0) {
        ++g;
        continue;
      }
      int last = g;
      while (last + 1 < GROUPS && (mask & (1u << (last + 1)))) ++last;
      changes_.push_back(PictureRect{g * GROUP_BYTES * 8, static_cast<int>(y), (last - g + 1) * GROUP_BYTES * 8,
                                     static_cast<int>(end - y)});
      g = last + 1;
    }
    y = end;
  }
  if (changes_.size() <= MAX_RECTS) return;
  PictureRect box = changes_.front();
  int right = box.x + box.w;
  int bottom = box.y + box.h;
  for (const PictureRect& r : changes_) {
    box.x = std::min(box.x, r.x);
    box.y = std::min(box.y, r.y);
    right = std::max(right, r.x + r.w);
    bottom = std::max(bottom, r.y + r.h);
  }
  box.w = right - box.x;
  box.h = bottom - box.y;
  changes_.assign(1, box);
}

}  // namespace pc
