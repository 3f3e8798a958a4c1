/*
 * Runs the copy, shift, save and restore routines on the two 640x350 pages and compares the pages
 * pixel by pixel with what they held before. The fixture paints both pages with a known pattern,
 * and a test takes its snapshots with page(). Horizontal positions and widths go to the routines
 * in bytes of eight pixels, while snapshots count single pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display/pages.h"
#include "tests/support/test_machine.h"

namespace {

class Pages : public ::testing::Test {
 protected:
  // The colour steps by 1 every 8 pixels, by 3 every line and by 5 between pages, so a copy one
  // byte, line or page off shows up: pixel (0,0) is 0 on page 0 and 5 on page 1.
  void SetUp() override {
    t.graphics_mode();
    // Every pixel of both pages a colour of its own position.
    for (int page = 0; page < 2; ++page)
      for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) t.set_pixel(page, x, y, static_cast<uint8_t>((x / 8 + y * 3 + page * 5) & 15));
  }
  std::vector<uint8_t> page(int p) const {
    std::vector<uint8_t> out;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) out.push_back(t.pixel(p, x, y));
    return out;
  }
  void expect_contract() const { test::expect_drawing_contract(t.machine); }
  test::TestMachine t;
};

TEST_F(Pages, EmptyRectanglesChangeNothing) {
  const auto before0 = page(0);
  const auto before1 = page(1);
  copy_rect_1_to_0(3, 4, 0, 10);
  copy_rect_0_to_1(3, 4, 10, 0);
  shift_rect_1(0, 0, 0, 0, 5, 5);
  EXPECT_EQ(page(0), before0);
  EXPECT_EQ(page(1), before1);
}

TEST_F(Pages, OverlappingShiftsMatchACopyThroughABuffer) {
  for (int dy : {12, -12}) {
    // Repaints the pages so that the second direction does not start from what the first left.
    // Moving 100 lines by 12 overlaps 88 of them, where copying in the wrong order reads lines
    // already overwritten.
    SetUp();
    // Through a buffer: what the rectangle at (30, 60) of page 1 holds, 20 bytes by 100 lines.
    std::vector<uint8_t> buffer(saved_rect_size(20, 100));
    save_rect(30, 60, 20, 100, buffer.data(), 1);
    shift_rect_1(30, 60, 20, 100, 30, static_cast<int16_t>(60 + dy));
    std::vector<uint8_t> moved(saved_rect_size(20, 100));
    save_rect(30, static_cast<int16_t>(60 + dy), 20, 100, moved.data(), 1);
    EXPECT_EQ(moved, buffer) << "dy " << dy;
    expect_contract();
  }
}

TEST_F(Pages, ShiftOntoItselfLeavesThePageAlone) {
  const auto before = page(0);
  shift_rect_0(10, 10, 30, 200, 10, 10);
  EXPECT_EQ(page(0), before);
}

TEST_F(Pages, WholePageCopiesCarryAllFourPlanes) {
  const auto one = page(1);
  copy_page_1_to_0();
  copy_page_0_to_1();
  EXPECT_EQ(page(0), one);
  EXPECT_EQ(page(1), one);
  expect_contract();
}

TEST_F(Pages, RectangleCopiesStayInTheirRectangle) {
  const auto zero = page(0);
  const auto one = page(1);
  copy_rect_1_to_0(2, 5, 3, 7);
  const auto after = page(0);
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      // Byte columns 2 to 4 are pixels 16 to 39, and seven lines from 5 end at 11.
      const bool inside = x >= 16 && x < 40 && y >= 5 && y < 12;
      ASSERT_EQ(after[static_cast<size_t>(y * 640 + x)],
                inside ? one[static_cast<size_t>(y * 640 + x)] : zero[static_cast<size_t>(y * 640 + x)]);
    }
}

TEST_F(Pages, SavedRectanglesRestoreElsewhereWithAllColours) {
  for (int x = 0; x < 16; ++x) t.set_pixel(0, 80 + x, 20, static_cast<uint8_t>(x));
  std::vector<uint8_t> record(saved_rect_size(2, 1));
  save_rect(10, 20, 2, 1, record.data(), 0);
  // The record starts with the width in bytes and the height in lines, low byte first.
  EXPECT_EQ(record[0], 2);
  EXPECT_EQ(record[1], 0);
  EXPECT_EQ(record[2], 1);
  EXPECT_EQ(record[3], 0);
  restore_rect(40, 300, record.data(), 1);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(t.pixel(1, 320 + x, 300), x);
  expect_contract();
}

TEST_F(Pages, SavedPagesRestoreOntoTheOtherPage) {
  std::vector<uint8_t> a(56000), b(56000);
  const auto one = page(1);
  save_page(a.data(), b.data(), 1);
  restore_page(a.data(), b.data(), 0);
  EXPECT_EQ(page(0), one);
  expect_contract();
}

}  // namespace
