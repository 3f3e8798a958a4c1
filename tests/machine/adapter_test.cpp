/*
 * Checks the emulated EGA's planar memory against worked bytes, then its bulk latch copy against
 * single reads and writes. The tests program the card through index and data ports and look into
 * the planes directly. A read counts even where its result is dropped, because it loads the
 * latches that a later write merges with or stores.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "machine/ega_adapter.h"

namespace {

using pc::EgaAdapter;

// The index has to go out first: port 3CFh writes whichever register 3CEh last chose.
void gc(EgaAdapter& a, uint8_t index, uint8_t value) {
  a.port_out(0x3CE, index);
  a.port_out(0x3CF, value);
}
void map_mask(EgaAdapter& a, uint8_t value) {
  a.port_out(0x3C4, 2);
  a.port_out(0x3C5, value);
}

TEST(Adapter, WriteMode0HonoursMapMaskBitMaskAndSetReset) {
  EgaAdapter a;
  a.set_mode(pc::VIDEO_MODE_EGA_HIGH);
  map_mask(a, 0x05);  // planes 0 and 2
  a.write(10, 0xF0);
  EXPECT_EQ(a.plane(0)[10], 0xF0);
  EXPECT_EQ(a.plane(1)[10], 0x00);
  EXPECT_EQ(a.plane(2)[10], 0xF0);

  map_mask(a, 0x0F);
  a.read(10);      // latches: F0 00 F0 00
  gc(a, 8, 0x0F);  // only the right four pixels
  gc(a, 0, 0x0A);  // set/reset: planes 1 and 3 on
  gc(a, 1, 0x0F);  // for every plane
  // With set/reset enabled on every plane the written 00h has no say. The left four bits come from
  // the latches and the right four from 0Ah, so plane 1 gets 00h | 0Fh and plane 0 keeps F0h.
  a.write(10, 0x00);
  EXPECT_EQ(a.plane(0)[10], 0xF0);
  EXPECT_EQ(a.plane(1)[10], 0x0F);
  EXPECT_EQ(a.plane(2)[10], 0xF0);
  EXPECT_EQ(a.plane(3)[10], 0x0F);
}

TEST(Adapter, WriteMode1StoresTheLatches) {
  EgaAdapter a;
  a.set_mode(pc::VIDEO_MODE_EGA_HIGH);
  // The planes hold 11h, 22h, 33h and 44h, so a mix-up between planes would show.
  for (int p = 0; p < 4; ++p) a.plane(p)[100] = static_cast<uint8_t>(0x11 * (p + 1));
  gc(a, 5, 1);
  a.read(100);
  a.write(0x8000 + 100, 0xFF);  // the value written does not matter
  for (int p = 0; p < 4; ++p) EXPECT_EQ(a.plane(p)[0x8000 + 100], 0x11 * (p + 1));
}

TEST(Adapter, WriteMode2PaintsTheMaskedPixelsInTheWrittenColour) {
  EgaAdapter a;
  a.set_mode(pc::VIDEO_MODE_EGA_HIGH);
  for (int x = 0; x < 8; ++x) a.set_pixel(0, x, 0, 9);
  gc(a, 5, 2);
  gc(a, 8, 0x24);  // pixels 2 and 5
  // Without this read the six unmasked pixels would be taken from stale latches instead of colour
  // 9. Pixel 0 is bit 7, so 24h masks pixels 2 and 5.
  a.read(0);
  a.write(0, 0x0C);
  const uint8_t expected[8] = {9, 9, 12, 9, 9, 12, 9, 9};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(a.pixel(0, x, 0), expected[x]) << x;
}

TEST(Adapter, ReadMapSelectChoosesThePlaneRead) {
  EgaAdapter a;
  a.set_mode(pc::VIDEO_MODE_EGA_HIGH);
  a.plane(3)[5] = 0xA5;
  gc(a, 4, 3);
  EXPECT_EQ(a.read(5), 0xA5);
  gc(a, 4, 0);
  EXPECT_EQ(a.read(5), 0x00);
}

TEST(Adapter, CrtStartAddressAndModeSet) {
  EgaAdapter a;
  a.set_mode(pc::VIDEO_MODE_EGA_HIGH);
  a.port_out(0x3D4, 0x0D);
  a.port_out(0x3D5, 78);
  EXPECT_EQ(a.start_address(), 78);
  a.palette()[3] = 0x3F;
  a.plane(0)[0] = 0xFF;
  // Setting the same mode again still has to clear the planes and restore the start address and
  // palette.
  a.set_mode(pc::VIDEO_MODE_EGA_HIGH);
  EXPECT_EQ(a.start_address(), 0);
  EXPECT_EQ(a.palette()[3], 0x03);
  EXPECT_EQ(a.plane(0)[0], 0);
}

// The bulk latch copy gives what its reads and writes one byte at a time give, for random
// register states, data, overlaps, wrap-around at 64 KiB and both directions.
TEST(Adapter, LatchCopyMatchesReadsAndWritesForEveryRegisterState) {
  std::mt19937 rng(99);
  auto fast = std::make_unique<EgaAdapter>();
  auto slow = std::make_unique<EgaAdapter>();
  fast->set_mode(pc::VIDEO_MODE_EGA_HIGH);
  for (int p = 0; p < 4; ++p)
    for (uint32_t i = 0; i < pc::PLANE_SIZE; ++i) fast->plane(p)[i] = static_cast<uint8_t>(rng());
  *slow = *fast;
  for (int round = 0; round < 300; ++round) {
    // Write mode 1 with all planes most of the time, as the game uses it; anything otherwise.
    const bool common = rng() % 2 == 0;
    // Drawn once per round, before the loop, so that both adapters get the same values.
    const uint8_t settings[][2] = {{5, static_cast<uint8_t>(common ? 1 : rng() % 16)},
                                   {8, static_cast<uint8_t>(rng())},
                                   {3, static_cast<uint8_t>(rng() % 32)},
                                   {0, static_cast<uint8_t>(rng() % 16)},
                                   {1, static_cast<uint8_t>(rng() % 16)},
                                   {4, static_cast<uint8_t>(rng() % 4)}};
    for (EgaAdapter* a : {fast.get(), slow.get()}) {
      for (const auto& s : settings) gc(*a, s[0], s[1]);
      map_mask(*a, static_cast<uint8_t>(common ? 0x0F : round % 16));
    }
    const auto from = static_cast<uint16_t>(rng());
    // About a third of the targets lie from 100 bytes below the source to 99 above, which makes
    // overlaps common.
    const auto to = static_cast<uint16_t>(rng() % 3 == 0 ? from + static_cast<int>(rng() % 200) - 100 : rng());
    const auto count = static_cast<uint16_t>(rng() % 4 == 0 ? 28000 : rng() % 400);
    const bool backwards = rng() % 2 == 0;
    fast->copy_through_latches(from, to, count, backwards);
    for (uint32_t k = 0; k < count; ++k) {
      // Both addresses name the low end of their blocks in either direction: a backwards copy of 3
      // bytes takes offsets 2, 1, 0.
      const uint32_t i = backwards ? count - 1 - k : k;
      slow->read(static_cast<uint16_t>(from + i));
      slow->write(static_cast<uint16_t>(to + i), 0);
    }
    for (int p = 0; p < 4; ++p) {
      ASSERT_EQ(std::memcmp(fast->plane(p), slow->plane(p), pc::PLANE_SIZE), 0) << "round " << round << " plane " << p;
      // The latches must agree too, since later writes can depend on them.
      ASSERT_EQ(fast->latch(p), slow->latch(p)) << "round " << round;
    }
  }
}

}  // namespace
