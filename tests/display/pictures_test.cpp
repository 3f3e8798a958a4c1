// The packed-image and PCX decoders, on hand-made data and on every stored picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "display/pages.h"
#include "display/pictures.h"
#include "display/stored_key_images.h"
#include "display/stored_pictures.h"
#include "machine/bios.h"
#include "machine/graphics_library.h"
#include "pictures/stored_picture_sources.h"
#include "tests/support/test_machine.h"

namespace {

// Bytes one page takes in one plane: 80 bytes a line by 350 lines is 28,000.
constexpr uint16_t PLANE = PAGE_PLANE_BYTES;

// A plane stream: the five escapes, then the tokens as given.
std::vector<uint8_t> stream(std::array<uint8_t, 5> escapes, std::vector<uint8_t> tokens) {
  // The decoder takes the first five bytes of each plane as its escapes. In order they introduce a
  // run of a given value (count, value), then runs of 00h, FFh, 55h and AAh (count only).
  tokens.insert(tokens.begin(), escapes.begin(), escapes.end());
  return tokens;
}

// A plane of 28,000 bytes of one value, as E0 runs.
std::vector<uint8_t> uniform_plane(uint8_t value) {
  // A count is one byte, so a run covers at most 255 bytes: 28,000 becomes 109 runs of 255 and one
  // of 205. Since the value travels as a run's argument, it may equal an escape without being
  // mistaken for one.
  std::vector<uint8_t> tokens;
  for (uint16_t left = PLANE; left > 0;) {
    const auto n = static_cast<uint8_t>(left > 255 ? 255 : left);
    tokens.insert(tokens.end(), {0x19, n, value});
    left = static_cast<uint16_t>(left - n);
  }
  return stream({0x19, 0x5E, 0x5D, 0x5C, 0xFB}, tokens);
}

std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A PCX file image of w x h pixels from colour(x, y), 1 bit per pixel, `planes` planes.
// Values at or above C0h are escaped; everything else is a literal.
std::vector<uint8_t> make_pcx(int w, int h, const std::function<uint8_t(int, int)>& colour, int planes = 4) {
  // Rounds the line up to whole bytes and then to an even number, as PCX requires: 433 pixels need
  // 55 bytes and get 56. Only the low byte is stored in the header below, so a line must stay
  // under 256 bytes.
  const int bpl = ((w + 7) / 8 + 1) & ~1;
  std::vector<uint8_t> f(PCX_HEADER_SIZE, 0);
  f[0] = 0x0A;
  f[1] = 5;
  f[2] = 1;
  f[3] = 1;
  // The header's window holds the last column and line, inclusive, with the first ones left at 0,
  // hence the minus one.
  f[8] = static_cast<uint8_t>(w - 1);
  f[9] = static_cast<uint8_t>((w - 1) >> 8);
  f[10] = static_cast<uint8_t>(h - 1);
  f[11] = static_cast<uint8_t>((h - 1) >> 8);
  f[65] = static_cast<uint8_t>(planes);
  f[66] = static_cast<uint8_t>(bpl);
  for (int y = 0; y < h; ++y) {
    for (int p = 0; p < planes; ++p) {
      for (int b = 0; b < bpl; ++b) {
        uint8_t v = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = b * 8 + bit;
          // The leftmost pixel goes to the highest bit. Pixels past the width stay 0, so with 433
          // pixels byte 54 has only its top bit in use and byte 55 is padding.
          if (x < w && (colour(x, y) >> p & 1)) v = static_cast<uint8_t>(v | 0x80 >> bit);
        }
        // A byte with both top bits set would be read as a run count, so it is written as a run of
        // one: FFh becomes C1h FFh.
        if (v >= 0xC0) f.push_back(0xC1);
        f.push_back(v);
      }
    }
  }
  return f;
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override { t.graphics_mode(); }
  // Every byte of all four planes, the whole 64 KiB window.
  std::vector<uint8_t> memory() const {
    std::vector<uint8_t> out;
    for (int p = 0; p < 4; ++p) {
      const uint8_t* plane = t.machine.adapter().plane(p);
      out.insert(out.end(), plane, plane + pc::PLANE_SIZE);
    }
    return out;
  }
  // i * 7 alone repeats every 256 bytes; adding i >> 8 shifts each such block, and p * 13 sets the
  // planes apart. A stray write therefore seldom matches what was there before.
  void fill_pattern() {
    for (int p = 0; p < 4; ++p) {
      uint8_t* plane = t.machine.adapter().plane(p);
      for (uint32_t i = 0; i < pc::PLANE_SIZE; ++i) plane[i] = static_cast<uint8_t>(i * 7 + p * 13 + (i >> 8));
    }
  }
  void expect_contract() const { test::expect_drawing_contract(t.machine); }
  // Pixels of a rectangle of a page that differ from the source picture.
  int mismatches(int page, int x0, int y0, const SourcePicture& src, int max_rows = 9999) const {
    int bad = 0;
    for (int y = 0; y < src.height && y < max_rows; ++y)
      for (int x = 0; x < src.width; ++x)
        if (t.pixel(page, x0 + x, y0 + y) != src.pixels[y * src.width + x]) ++bad;
    return bad;
  }
  test::TestMachine t;
};

// --- packed images ----------------------------------------------------------------------------

TEST_F(Pictures, StoredScreensDecodeToTheirSources) {
  const struct {
    const char* name;
    const uint8_t* image;
    const SourcePicture& source;
  } screens[] = {{"intro", intro_image, intro_image_source[0]},
                 {"credits", credits_image, credits_image_source[0]},
                 {"menu", menu_image, menu_image_source[0]},
                 {"game screen", game_screen_image, game_screen_image_source[0]}};
  for (const auto& s : screens) {
    // Page 7 has to land on page 1: a page number other than 0 must not be turned into an offset
    // beyond the two pages.
    for (uint8_t page : {uint8_t{0}, uint8_t{7}}) {
      // The pattern is laid down afresh each round, so the previous picture cannot stand in for
      // one that was not drawn.
      fill_pattern();
      const auto before = memory();
      draw_packed_image(s.image, page);
      EXPECT_EQ(mismatches(page == 0 ? 0 : 1, 0, 0, s.source), 0) << s.name << " on page " << int{page};
      expect_contract();
      // Nothing but the page's 28,000 bytes of each plane changed.
      const auto after = memory();
      const uint32_t base = page == 0 ? 0 : PAGE1_OFFSET;
      for (uint32_t i = 0; i < after.size(); ++i) {
        const uint32_t offset = i % pc::PLANE_SIZE;
        if (offset >= base && offset < base + PLANE) continue;
        ASSERT_EQ(after[i], before[i]) << s.name << ": byte " << offset << " of plane " << i / pc::PLANE_SIZE;
      }
    }
  }
}

// A plane stream has no end mark: the next plane's escapes follow at once, so stopping one byte
// early or late would make the decoder misread everything after. The two endings tried are a run
// that fills the plane exactly and a single literal.
TEST_F(Pictures, PlaneStreamsEndExactlyAfter28000Bytes) {
  // Plane 0: 109 x E1 255 then E1 205 clears it. Plane 1 ends on a literal at 27,999.
  std::vector<uint8_t> clear;
  for (int i = 0; i < 109; ++i) clear.insert(clear.end(), {0x01, 255});
  clear.insert(clear.end(), {0x01, 205});
  std::vector<uint8_t> literal_end;
  for (int i = 0; i < 109; ++i) literal_end.insert(literal_end.end(), {0x12, 255});
  // 109 runs of 255 and one of 204 make 27,999 bytes, which leaves the literal 3Ch as the very
  // last one.
  literal_end.insert(literal_end.end(), {0x12, 204, 0x3C});
  // The first two planes use different escapes, so the decoder must reload them for each plane:
  // 01h is an escape in plane 0, but plane 1 has 10h to 14h instead.
  const auto image =
      concat({stream({0x00, 0x01, 0x02, 0x03, 0x04}, clear), stream({0x10, 0x11, 0x12, 0x13, 0x14}, literal_end),
              uniform_plane(0xAA), uniform_plane(0x00)});
  fill_pattern();
  draw_packed_image(image.data(), 0);
  const pc::EgaAdapter& a = t.machine.adapter();
  for (uint16_t i = 0; i < PLANE; ++i) {
    ASSERT_EQ(a.plane(0)[i], 0x00) << i;
    ASSERT_EQ(a.plane(1)[i], i == PLANE - 1 ? 0x3C : 0xFF) << i;
    ASSERT_EQ(a.plane(2)[i], 0xAA) << i;
    ASSERT_EQ(a.plane(3)[i], 0x00) << i;
  }
  expect_contract();
}

TEST_F(Pictures, EscapesStandForRunsAndNeverForThemselves) {
  // Escapes 19h 5Eh 5Dh 5Ch FBh: E3 4 is four 55h; E0 1 5Dh is a single 5Dh; E0 0 v is nothing;
  // other bytes are themselves.
  std::vector<uint8_t> tokens = {0x5C, 4, 0x19, 1, 0x5D, 0x19, 0, 0x77, 0x42, 0xFB, 2, 0x5E, 1, 0x5D, 3};
  // Bytes the tokens above produce: four 55h, one 5Dh, one 42h, two AAh, one 00h and three FFh, 12
  // in all. The empty run adds none. The loop fills the other 27,988 with 00h so that the next
  // plane starts in the right place.
  const uint16_t head = 4 + 1 + 1 + 2 + 1 + 3;
  for (uint16_t left = PLANE - head; left > 0;) {
    const auto n = static_cast<uint8_t>(left > 255 ? 255 : left);
    tokens.insert(tokens.end(), {0x5E, n});
    left = static_cast<uint16_t>(left - n);
  }
  const auto image =
      concat({stream({0x19, 0x5E, 0x5D, 0x5C, 0xFB}, tokens), uniform_plane(1), uniform_plane(2), uniform_plane(3)});
  draw_packed_image(image.data(), 1);
  const uint8_t* p0 = t.machine.adapter().plane(0) + PAGE1_OFFSET;
  const std::vector<uint8_t> expected = {0x55, 0x55, 0x55, 0x55, 0x5D, 0x42, 0xAA, 0xAA, 0x00, 0xFF, 0xFF, 0xFF, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(p0, p0 + expected.size()), expected);
  // The last byte of the last plane is right only if all four streams were read in step.
  EXPECT_EQ(t.machine.adapter().plane(3)[PAGE1_OFFSET + PLANE - 1], 3);
}

TEST_F(Pictures, ARunPastAPlanesEndStopsThere) {
  // Plane 0 ends with a run of 255 where only 10 bytes are left; plane 1 starts after it.
  std::vector<uint8_t> tokens;
  for (int i = 0; i < 109; ++i) tokens.insert(tokens.end(), {0x02, 255});
  // 109 x 255 + 195 = 27,990 bytes of FFh, so the last run of 255 zeros has room for 10. The other
  // 245 must be dropped, neither written behind the page nor carried into plane 1.
  tokens.insert(tokens.end(), {0x02, 195, 0x01, 255});
  const auto image =
      concat({stream({0x00, 0x01, 0x02, 0x03, 0x04}, tokens), uniform_plane(0x0F), uniform_plane(0), uniform_plane(0)});
  fill_pattern();
  const auto before = memory();
  draw_packed_image(image.data(), 0);
  const pc::EgaAdapter& a = t.machine.adapter();
  EXPECT_EQ(a.plane(0)[PLANE - 11], 0xFF);
  EXPECT_EQ(a.plane(0)[PLANE - 10], 0x00);
  EXPECT_EQ(a.plane(0)[PLANE - 1], 0x00);
  // memory() begins with plane 0, so this index is the first byte after the page in that plane.
  EXPECT_EQ(a.plane(0)[PLANE], before[PLANE]);
  EXPECT_EQ(a.plane(1)[0], 0x0F);
}

// --- PCX --------------------------------------------------------------------------------------

TEST_F(Pictures, ModeSelectionAndTheChecksBeforeDrawing) {
  const auto picture = make_pcx(16, 4, [](int, int) { return uint8_t{15}; });
  // This must come before the first pcx_select_mode call, as must the check that showing a picture
  // without a mode is refused.
  EXPECT_EQ(pcx.current_mode, -1);
  EXPECT_EQ(pcx_show(picture.data(), 20000, 0, 0, 0), PCX_ERR_NO_MODE);
  EXPECT_EQ(pcx_select_mode(PCX_MODE_EGA_640X350X16), PCX_OK);
  // A refused number must leave the mode chosen earlier in force.
  for (int16_t bad : {int16_t{22}, int16_t{-1}, int16_t{1000}}) {
    EXPECT_EQ(pcx_select_mode(bad), PCX_ERR_NO_MODE);
    EXPECT_EQ(pcx.current_mode, PCX_MODE_EGA_640X350X16);
  }
  EXPECT_STREQ(pcx.mode_table[5].name, "EGA 640x350x16      ");
  EXPECT_EQ(pcx.mode_table[5].video_bios_mode, 0x10);
  EXPECT_EQ(pcx.mode_table[5].page_distance, 0x8000);
  for (int16_t m = 0; m < PCX_MODE_COUNT; ++m) EXPECT_EQ(pcx.mode_table[m].mode_number, m);

  const auto before = memory();
  auto not_pcx = picture;
  not_pcx[0] = 0x05;
  EXPECT_EQ(pcx_show(not_pcx.data(), 20000, 0, 0, 0), PCX_ERR_NOT_PCX);
  // Makes the table entry disagree with its own index, which must be noticed before anything is
  // drawn. It is put back straight afterwards, since the video mode check below needs a sound
  // table to be reached.
  pcx.mode_table[5].mode_number = 4;
  EXPECT_EQ(pcx_show(picture.data(), 20000, 0, 0, 0), PCX_ERR_MODE_TABLE);
  pcx.mode_table[5].mode_number = 5;
  pc::bios_set_video_mode(pc::VIDEO_MODE_TEXT);
  // Changing the mode may alter the memory itself, so the refused call is compared with a snapshot
  // taken after the change.
  const auto text_mode = memory();
  EXPECT_EQ(pcx_show(picture.data(), 20000, 0, 0, 0), PCX_ERR_VIDEO_MODE);
  EXPECT_EQ(memory(), text_mode);
  t.graphics_mode();
  EXPECT_EQ(memory(), before);
  EXPECT_EQ(pcx_show(picture.data(), static_cast<uint16_t>(picture.size()), 0, 0, 0), PCX_OK);
  EXPECT_EQ(t.pixel(0, 15, 3), 15);
  expect_contract();
}

TEST_F(Pictures, StoredDrawerPicturesDecodeToTheirSources) {
  pcx_select_mode(PCX_MODE_EGA_640X350X16);
  for (const auto& [picture, source] : {std::pair{key_panel_picture, key_panel_picture_source[0]},
                                        std::pair{panel_lid_picture, panel_lid_picture_source[0]}}) {
    fill_pattern();
    const auto before = memory();
    // As the program shows them: 20,000 bytes allowed, at (104,292) of page 1.
    EXPECT_EQ(pcx_show(picture, 20000, 104, 292, 1), PCX_OK);
    EXPECT_EQ(mismatches(1, 104, 292, source), 0);
    expect_contract();
    const auto after = memory();
    for (uint32_t i = 0; i < after.size(); ++i) {
      // x 104 is byte 13 of a line, and the strip is 55 bytes wide, up to byte 67. The lower bound
      // comes first because the offsets are unsigned: below PAGE1_OFFSET the subtraction would
      // wrap round.
      const uint32_t offset = i % pc::PLANE_SIZE;
      const bool in_strip = offset >= PAGE1_OFFSET + 292 * 80 && offset < PAGE1_OFFSET + PLANE &&
                            (offset - PAGE1_OFFSET) % 80 >= 13 && (offset - PAGE1_OFFSET) % 80 <= 67;
      if (!in_strip) {
        ASSERT_EQ(after[i], before[i]) << "offset " << offset;
      }
    }
  }
}

// The picture's last pixel falls on x 104 + 432 = 536, the top bit of byte 67. The other seven
// bits of that byte must keep their old values, and the line's 56th byte, mere padding, must not
// reach byte 68.
TEST_F(Pictures, A433PixelPictureAtX104TouchesOnlyTheLeftmostPixelOfByte67) {
  pcx_select_mode(PCX_MODE_EGA_640X350X16);
  const auto picture = make_pcx(433, 58, [](int, int) { return uint8_t{15}; });
  fill_pattern();
  const auto before = memory();
  EXPECT_EQ(pcx_show(picture.data(), static_cast<uint16_t>(picture.size()), 104, 100, 0), PCX_OK);
  const auto after = memory();
  for (int p = 0; p < 4; ++p) {
    for (int y = 100; y < 158; ++y) {
      const uint32_t i = static_cast<uint32_t>(p) * pc::PLANE_SIZE + static_cast<uint32_t>(y * 80);
      EXPECT_EQ(after[i + 13], 0xFF);
      EXPECT_EQ(after[i + 66], 0xFF);
      EXPECT_EQ(after[i + 67], before[i + 67] | 0x80) << "line " << y << " plane " << p;
      EXPECT_EQ(after[i + 68], before[i + 68]);
      EXPECT_EQ(after[i + 12], before[i + 12]);
    }
  }
  EXPECT_EQ(t.pixel(0, 536, 120), 15);
}

TEST_F(Pictures, PicturesAreCutAtTheRightAndBottomEdges) {
  pcx_select_mode(PCX_MODE_EGA_640X350X16);
  const auto picture = make_pcx(433, 58, [](int x, int y) { return static_cast<uint8_t>((x + y) % 15 + 1); });
  fill_pattern();
  const auto before = memory();
  // y 300 on page 1: 50 lines; x 320: cut to 320 pixels, the screen line's end.
  EXPECT_EQ(pcx_show(picture.data(), static_cast<uint16_t>(picture.size()), 320, 300, 1), PCX_OK);
  for (int y = 300; y < 350; ++y) EXPECT_EQ(t.pixel(1, 639, y), (319 + y - 300) % 15 + 1) << y;
  EXPECT_EQ(t.pixel(1, 320, 349), (49 % 15) + 1);
  const auto after = memory();
  for (uint32_t i = 0; i < after.size(); ++i) {
    const uint32_t offset = i % pc::PLANE_SIZE;
    const bool drawn =
        offset >= PAGE1_OFFSET + 300 * 80 && offset < PAGE1_OFFSET + PLANE && (offset - PAGE1_OFFSET) % 80 >= 40;
    if (!drawn) {
      ASSERT_EQ(after[i], before[i]) << "offset " << offset;
    }
  }
}

TEST_F(Pictures, TruncatedDataStopsWithTheLinesSoFar) {
  pcx_select_mode(PCX_MODE_EGA_640X350X16);
  // Colour 9 sets planes 0 and 3, so odd pixels give 55h there and planes 1 and 2 stay 00h. No
  // byte reaches C0h, which keeps every line at exactly 32 bytes in the file.
  const auto picture = make_pcx(64, 20, [](int x, int) { return static_cast<uint8_t>(x % 2 ? 9 : 0); });
  // Each line is 4 planes of 8 bytes (55h or 00h), all literals: 10 whole lines and part of
  // the 11th.
  const auto size = static_cast<uint16_t>(PCX_HEADER_SIZE + 10 * 32 + 5);
  fill_pattern();
  EXPECT_EQ(pcx_show(picture.data(), size, 0, 0, 0), PCX_ERR_DATA_END);
  EXPECT_EQ(t.pixel(0, 63, 9), 9);
  EXPECT_NE(t.pixel(0, 1, 11), 9);
  EXPECT_EQ(t.machine.adapter().plane(0)[10 * 80 + 4], 0x55);  // the 11th line's plane 0 so far
  // Five bytes of the 11th line were available, so bytes 0 to 4 are drawn and byte 5 keeps the
  // pattern.
  EXPECT_NE(t.machine.adapter().plane(0)[10 * 80 + 5], 0x55);
  expect_contract();
  // A run whose value byte lies past the end is not taken.
  std::vector<uint8_t> cut = {picture.begin(), picture.begin() + PCX_HEADER_SIZE};
  // C5h announces five bytes of the value that follows. That value is in the buffer but outside
  // the size passed, so a decoder reading one byte too far would draw five FFh and fail the memory
  // comparison.
  cut.push_back(0xC5);
  cut.push_back(0xFF);
  fill_pattern();
  const auto before = memory();
  EXPECT_EQ(pcx_show(cut.data(), static_cast<uint16_t>(cut.size() - 1), 0, 0, 0), PCX_ERR_DATA_END);
  EXPECT_EQ(memory(), before);
  // A header cut short draws nothing.
  EXPECT_EQ(pcx_show(picture.data(), 100, 0, 0, 0), PCX_ERR_DATA_END);
  EXPECT_EQ(pcx_show(picture.data(), 0, 0, 0, 0), PCX_ERR_DATA_END);
  EXPECT_EQ(memory(), before);
}

TEST_F(Pictures, OnePlanePicturesGoToAllFourPlanes) {
  pcx_select_mode(PCX_MODE_EGA_640X350X16);
  const auto picture = make_pcx(
      16, 2, [](int x, int) { return static_cast<uint8_t>(x < 8 ? 1 : 0); }, 1);
  // The one plane holds FFh and then 00h. Copied to all four planes, its set bits come out as
  // colour 15 rather than 1, and its clear bits as 0.
  EXPECT_EQ(pcx_show(picture.data(), static_cast<uint16_t>(picture.size()), 8, 0, 0), PCX_OK);
  EXPECT_EQ(t.pixel(0, 8, 1), 15);
  EXPECT_EQ(t.pixel(0, 16, 1), 0);
}

TEST_F(Pictures, CorruptedHeadersNeverWriteOutsideThePage) {
  pcx_select_mode(PCX_MODE_EGA_640X350X16);
  const auto good = make_pcx(433, 58, [](int x, int y) { return static_cast<uint8_t>((x ^ y) & 15); });
  struct Case {
    const char* what;
    size_t offset;
    std::vector<uint8_t> bytes;
    int16_t x, y;
  };
  // Each case overwrites header bytes from its offset on. In the first, xmin becomes 0200h = 512
  // while xmax stays at 01B0h = 432, a window of negative width. Cases that put 0Ah at offset 0
  // leave the header as it was and vary only the position.
  const Case cases[] = {
      {"xmin above xmax", 4, {0x00, 0x02, 0x00, 0x00, 0xB0, 0x01}, 104, 292},
      {"ymin above ymax", 6, {0x00, 0x01}, 104, 292},
      {"zero planes", 65, {0}, 104, 292},
      {"nine planes", 65, {9}, 104, 292},
      {"three planes", 65, {3}, 104, 292},
      {"zero bytes per line", 66, {0, 0}, 104, 292},
      {"huge bytes per line", 66, {0xFF, 0xFF}, 104, 292},
      {"one byte per line", 66, {1, 0}, 104, 292},
      {"huge window", 8, {0xFF, 0xFF, 0xFF, 0xFF}, 0, 0},
      {"eight bits per pixel", 3, {8}, 560, 0},
      {"zero bits per pixel", 3, {0}, 0, 0},
      {"off the right edge", 0, {0x0A}, 640, 10},
      {"off the bottom", 0, {0x0A}, 0, 350},
      {"negative position", 0, {0x0A}, -8, -20},
      {"far off", 0, {0x0A}, 32760, 32760},
      {"x not a multiple of 8", 0, {0x0A}, 635, 345},
  };
  for (const Case& c : cases) {
    auto data = good;
    std::copy(c.bytes.begin(), c.bytes.end(), data.begin() + static_cast<ptrdiff_t>(c.offset));
    // The shorter size cuts the data off soon after the header, so each bad header is also met
    // together with an early end.
    for (uint16_t size : {static_cast<uint16_t>(data.size()), uint16_t{200}}) {
      fill_pattern();
      const auto before = memory();
      const int16_t result = pcx_show(data.data(), size, c.x, c.y, 1);
      // Which of the three results a damaged header gives is left open; what matters is that the
      // call returns and changes nothing outside page 1.
      EXPECT_TRUE(result == PCX_OK || result == PCX_ERR_DATA_END || result == PCX_ERR_NOT_PCX)
          << c.what << ": " << result;
      expect_contract();
      const auto after = memory();
      for (uint32_t i = 0; i < after.size(); ++i) {
        const uint32_t offset = i % pc::PLANE_SIZE;
        if (offset >= PAGE1_OFFSET && offset < PAGE1_OFFSET + PLANE) continue;
        ASSERT_EQ(after[i], before[i]) << c.what << ": offset " << offset;
      }
    }
  }
}

TEST_F(Pictures, DrawerPicturesAndKeyImagesHoldNoDarkGrey) {
  // The drawer lies outside the well, and a demonstration's level rise lights colour 8 to
  // flash the well's empty cells: dark grey in the drawer would flash with them.
  const auto first_dark_grey = [](const SourcePicture& p) {
    // Scans line by line and returns the position of the first such pixel, so a failure names the
    // place to repaint; an empty string means none was found.
    for (int i = 0; i < p.width * p.height; ++i)
      if (p.pixels[i] == 8) return "(" + std::to_string(i % p.width) + "," + std::to_string(i / p.width) + ")";
    return std::string();
  };
  EXPECT_EQ(first_dark_grey(key_panel_picture_source[0]), "") << "open drawer";
  EXPECT_EQ(first_dark_grey(panel_lid_picture_source[0]), "") << "closed drawer";
  for (int k = 0; k < KEY_IMAGE_COUNT; ++k) EXPECT_EQ(first_dark_grey(key_images_source[k]), "") << "key image " << k;
}

// --- key images -------------------------------------------------------------------------------

TEST_F(Pictures, KeyImagesHaveTheirSizesAndLineUpWithTheOpenDrawer) {
  pcx_select_mode(PCX_MODE_EGA_640X350X16);
  ASSERT_EQ(pcx_show(key_panel_picture, 20000, 104, 292, 0), PCX_OK);
  for (int k = 0; k < KEY_IMAGE_COUNT; ++k) {
    const KeyImagePlace& place = KEY_IMAGE_PLACES[k];
    const uint8_t* image = key_images[k];
    // The image starts with its width and height, each less one and low byte first, the form
    // putimage reads.
    EXPECT_EQ(image[0] | image[1] << 8, place.width - 1) << k;
    EXPECT_EQ(image[2] | image[3] << 8, place.height - 1) << k;
    const SourcePicture& source = key_images_source[k];
    // Stops here on a difference, because mismatches() walks the source by its own width.
    ASSERT_EQ(source.width, place.width);
    const int x = KEY_PANEL_ORIGIN_X + place.dx;
    const int y = KEY_PANEL_ORIGIN_Y + place.dy;
    // The released keyboard keys are the drawer's own pixels (the mouse differs: without a
    // driver the drawer shows it "Not found").
    if (k == KEY_IMAGE_ARROWS_RELEASED || k == KEY_IMAGE_LETTERS_RELEASED) {
      // This has to run before putimage below, or the image would be compared with itself instead
      // of with the drawer. Lines past the bottom of the screen are left out by 350 - y.
      EXPECT_EQ(mismatches(0, x, y, source, 350 - y), 0) << "key image " << k;
    }
    gfx::putimage(x, y, image, gfx::COPY_PUT);
    EXPECT_EQ(mismatches(0, x, y, source, 350 - y), 0) << "key image " << k;
  }
}

}  // namespace
