// The disk-test disguise: the first screen cell by cell, the counters, the dialog, and the way
// back to the graphics page the player left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "boss/boss_screen.h"
#include "boss/text_cells.h"
#include "common/program_exit.h"
#include "common/program_state.h"
#include "display/font_characters.h"
#include "display/pages.h"
#include "hosts/script.h"
#include "machine/bios.h"
#include "machine/ports.h"
#include "play/hot_keys.h"
#include "sound/speaker.h"
#include "tests/support/test_machine.h"

namespace {

std::string rep(const char* s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A row of text memory as the font shows it, with the blank character 0 as '·' so that it can
// be told from a space.
std::string chars_of_row(int row) {
  std::string out;
  const uint8_t* cells = pc::text_memory() + row * 160;
  for (int c = 0; c < 80; ++c) out += cells[2 * c] == 0 ? "·" : glyph_text(cells[2 * c]);
  return out;
}

// Attributes as letters: w white on blue, y yellow on blue, c black on cyan, W white on cyan,
// Y yellow on cyan, k white on black, K yellow on black, s the grey shadow; '?' anything else.
std::string attributes_of_row(int row, int from = 0, int count = 80) {
  std::string out;
  for (int c = from; c < from + count; ++c) {
    switch (pc::text_memory()[row * 160 + 2 * c + 1]) {
      case 0x1F: out += 'w'; break;
      case 0x1E: out += 'y'; break;
      case 0x30: out += 'c'; break;
      case 0x3F: out += 'W'; break;
      case 0x3E: out += 'Y'; break;
      case 0x0F: out += 'k'; break;
      case 0x0E: out += 'K'; break;
      case 0x07: out += 's'; break;
      default: out += '?'; break;
    }
  }
  return out;
}

std::string cells_text(int column, int row, int count) {
  return text_cells_as_text(pc::text_memory() + (row * 80 + column) * 2, count);
}

// A script that presses the keys one every 100 ms from 100 ms on.
std::string keys_every_100ms(const std::vector<const char*>& keys) {
  std::string text;
  for (const char* k : keys) text += std::string("wait 100\nkey ") + k + "\n";
  return text;
}

class BossScreen : public ::testing::Test {
 protected:
  void SetUp() override { start(""); }
  void TearDown() override { t.reset(); }  // the test machine puts the program's state back
  // A fresh machine in the game's graphics mode, its input from the script `text`.
  void start(const std::string& text) {
    t.reset();
    std::vector<pc::ScriptAction> script;
    pc::ScriptError error;
    ASSERT_TRUE(pc::parse_script(text, script, error)) << error.message;
    t = std::make_unique<test::TestMachine>(test::quiet_options(), std::move(script));
    t->graphics_mode();
    program.page_store_a.reset(new uint8_t[PAGE_STORE_BYTES]);
    program.page_store_b.reset(new uint8_t[PAGE_STORE_BYTES]);
  }
  // Every bit of page 0 in every plane, and something else on page 1; returns page 0's planes.
  std::vector<std::vector<uint8_t>> fill_pages() {
    std::vector<std::vector<uint8_t>> page0;
    for (int p = 0; p < 4; ++p) {
      uint8_t* plane = t->machine.adapter().plane(p);
      for (uint32_t i = 0; i < PAGE_PLANE_BYTES; ++i) {
        plane[i] = static_cast<uint8_t>(i * 7 + p * 61 + (i >> 9));
        plane[PAGE1_OFFSET + i] = 0x5A;
      }
      page0.emplace_back(plane, plane + PAGE_PLANE_BYTES);
    }
    return page0;
  }
  std::unique_ptr<test::TestMachine> t;
};

TEST_F(BossScreen, FirstScreenIsTheDiskTestCellByCell) {
  pc::bios_set_video_mode(pc::VIDEO_MODE_TEXT);
  draw_disk_test_screen();

  const std::string map = "║·" + rep("◘", 76) + "·║";
  const std::string blank = "║" + rep("·", 78) + "║";
  // clang-format off
  const std::string chars[25] = {
      "╔" + rep("═", 29) + " Vennex Disk Doctor " + rep("═", 29) + "╗",
      blank, map, map, map, map, map, map, map,
      "║·" + rep("◘", 20) + "BBB" + rep("◘", 7) + "BBBBBB" + rep("◘", 40) + "·║",
      map, map, map, map, map, map, map,
      "║·" + rep("◘", 52) + rep("▒", 24) + "·║",
      blank,
      "╟────── Time ───────┬────────────── Status ──────────────┬────── Legend ───────╢",
      "║  Estimated Time   │ Sector                    Drive C: │ ◘ - Used block      ║",
      "║     00:16:12      │ ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ │ ▒ - Unused block    ║",
      "║   Elapsed Time    │              % completed           │ B - Bad block       ║",
      "║     00:00:00      │    Press Esc to stop Disk Test     │ block = 40 sectors  ║",
      "╚═══════════════════╧════════════════════════════════════╧═════════════════════╝",
  };
  // clang-format on
  const std::string plain = rep("w", 80);
  // clang-format off
  const std::string attributes[25] = {
      "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwccccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
      plain, plain, plain, plain, plain, plain, plain, plain, plain,
      plain, plain, plain, plain, plain, plain, plain, plain, plain,
      "wwwwwwwwyyyywwwwwwwwwwwwwwwwwwwwwwwwyyyyyywwwwwwwwwwwwwwwwwwwwwwwyyyyyywwwwwwwww",
      "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwyywwwwwwwwwwwwwwwwwwwwwwww",
      "wwyyyyyyyyyyyywwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
      plain,
      "wwyyyyyyyyyyyywwwwwwwwwwwwwwwwwcccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
      plain,
  };
  // clang-format on
  for (int row = 0; row < 25; ++row) {
    EXPECT_EQ(chars_of_row(row), chars[row]) << "row " << row;
    EXPECT_EQ(attributes_of_row(row), attributes[row]) << "row " << row;
  }
}

TEST_F(BossScreen, CountersAtChosenSteps) {
  struct Expected {
    uint16_t n;
    const char* sector;   // columns 29-33 of row 20
    const char* percent;  // columns 32-35 of row 22, the template's % included
    const char* elapsed;  // columns 6-13 of row 23
    int bar_end;          // the last filled column of the bar
  };
  const Expected table[] = {
      {0, "0    ", "0  %", "00:00:00", 22},     {24, "24   ", "0  %", "00:00:00", 22},
      {25, "25   ", "0  %", "00:00:01", 22},    {244, "244  ", "1  %", "00:00:09", 22},
      {1499, "1499 ", "6  %", "00:00:59", 24},  {1500, "1500 ", "6  %", "00:01:00", 24},
      {2432, "2432 ", "10 %", "00:01:37", 25},  {14999, "14999", "61 %", "00:09:59", 42},
      {15000, "15000", "61 %", "00:10:00", 42}, {24318, "24318", "99 %", "00:16:12", 55},
      {24319, "24319", "100%", "00:16:12", 55},
  };
  pc::bios_set_video_mode(pc::VIDEO_MODE_TEXT);
  draw_disk_test_screen();
  size_t next = 0;
  for (uint32_t n = 0; n < DISK_TEST_STEPS && next < std::size(table); ++n) {
    draw_disk_test_step(static_cast<uint16_t>(n));
    if (n != table[next].n) continue;
    const Expected& e = table[next++];
    EXPECT_EQ(cells_text(29, 20, 5), e.sector) << n;
    EXPECT_EQ(cells_text(32, 22, 4), e.percent) << n;
    EXPECT_EQ(cells_text(6, 23, 8), e.elapsed) << n;
    EXPECT_EQ(cells_text(22, 21, 34), rep("█", e.bar_end - 21) + rep("░", 55 - e.bar_end)) << n;
    // The numbers are yellow; the template's cells beside them keep their colour.
    const auto digits = [](const char* s) { return static_cast<int>(std::strspn(s, "0123456789")); };
    EXPECT_EQ(attributes_of_row(20, 29, digits(e.sector)), rep("y", digits(e.sector))) << n;
    EXPECT_EQ(attributes_of_row(22, 32, 4), rep("y", digits(e.percent)) + rep("w", 4 - digits(e.percent))) << n;
    EXPECT_EQ(attributes_of_row(23, 6, 8), rep("y", 8)) << n;
  }
  EXPECT_EQ(next, std::size(table));
}

TEST_F(BossScreen, TextWriterEscapes) {
  struct Case {
    const char* text;
    const char* shown;                // from column 0 of row 0; · is a cell left alone
    std::vector<uint8_t> attributes;  // of the first cells
  };
  // clang-format off
  const Case cases[] = {
      {"ab\x0c" "cd\x0d" "ef", "abcdef··", {0x1F, 0x1F, 0x1E, 0x1E, 0x1F, 0x1F, 0x00}},
      {"\x08\x08" "x", "◘◘x·", {0x1F, 0x1F, 0x1F, 0x00}},  // 8 is a character, not an escape
      {"a\x0c\x0c" "b", "a♀b·", {0x1F, 0x1E, 0x1E, 0x00}},  // the byte after an escape is not examined
      {"a\x0c", "a··", {0x1F, 0x00, 0x00}},                 // an escape at the end writes nothing
  };
  // clang-format on
  for (const Case& c : cases) {
    std::memset(pc::text_memory(), 0, 4000);
    write_text_cells(0, 0, c.text, TEXT_WHITE, TEXT_BLUE);
    EXPECT_EQ(chars_of_row(0).substr(0, std::strlen(c.shown)), c.shown) << c.text;
    for (size_t i = 0; i < c.attributes.size(); ++i)
      EXPECT_EQ(pc::text_memory()[2 * i + 1], c.attributes[i]) << c.text << " " << i;
  }
}

TEST_F(BossScreen, ShadowsStopAtTheScreenEdge) {
  pc::bios_set_video_mode(pc::VIDEO_MODE_TEXT);
  std::memset(pc::text_memory(), 0, 4000);
  // A box against the right edge: its shadow would run on into column 0 and 1 of the next rows.
  fill_box_with_shadow(70, 2, 79, 4, TEXT_WHITE, TEXT_CYAN);
  for (int row = 3; row <= 5; ++row) EXPECT_EQ(attributes_of_row(row, 0, 2), "??") << row;
  EXPECT_EQ(attributes_of_row(5, 70, 10), "??ssssssss");
  // And against the bottom: the shadow row lies below the screen.
  fill_box_with_shadow(10, 20, 20, 24, TEXT_WHITE, TEXT_CYAN);
  EXPECT_EQ(attributes_of_row(21, 20, 3), "Wss");
  EXPECT_EQ(attributes_of_row(20, 21, 2), "??");
}

TEST_F(BossScreen, EscTwiceClosesTheDialogAndPutsTheCellsBack) {
  pc::bios_set_video_mode(pc::VIDEO_MODE_TEXT);
  draw_disk_test_screen();
  for (uint16_t n = 0; n < 700; ++n) draw_disk_test_step(n);
  std::vector<uint8_t> before(pc::text_memory(), pc::text_memory() + 4000);
  for (const auto& e : pc::key_press_events("Esc")) t->host.inject(e);
  EXPECT_EQ(ask_interrupted(), 0);
  EXPECT_EQ(std::vector<uint8_t>(pc::text_memory(), pc::text_memory() + 4000), before);
}

// What the dialog showed at each tick: the button drawn on black, C or D.
std::string selections;
void note_selection() {
  const char now = pc::text_memory()[(13 * 80 + 26) * 2 + 1] == 0x0F   ? 'C'
                   : pc::text_memory()[(13 * 80 + 37) * 2 + 1] == 0x0F ? 'D'
                                                                       : '-';
  if (selections.empty() || selections.back() != now) selections += now;
}

TEST_F(BossScreen, OtherKeysSwapTheSelectionAndEnterActsOnIt) {
  struct Case {
    std::vector<const char*> keys;
    const char* seen;
    bool goes_back;
  };
  const Case cases[] = {
      {{"Tab", "Tab", "Enter"}, "CDC", true},
      {{"Right", "x", "Left", "Enter"}, "CDCD", false},
      {{"Down", "Enter"}, "CD", false},
  };
  for (const Case& c : cases) {
    start(keys_every_100ms(c.keys));
    pc::bios_set_video_mode(pc::VIDEO_MODE_TEXT);
    draw_disk_test_screen();
    selections.clear();
    pc::set_tick_vector(&note_selection);
    if (c.goes_back) {
      EXPECT_EQ(ask_interrupted(), 1);
    } else {
      EXPECT_THROW(ask_interrupted(), ProgramExit);
    }
    EXPECT_EQ(selections, c.seen) << c.keys.front();
  }
}

// The sector counter the first time the tick handler found the dialog up.
std::string sector_at_dialog;
void note_sector_at_dialog() {
  if (!sector_at_dialog.empty() || pc::bios_get_video_mode() != pc::VIDEO_MODE_TEXT) return;
  if (pc::text_memory()[(11 * 80 + 30) * 2] != 'I') return;
  sector_at_dialog = text_cells_as_text(pc::text_memory() + (20 * 80 + 29) * 2, 5);
}

TEST_F(BossScreen, EachStepTakesThirtyMilliseconds) {
  // Three seconds of testing are a hundred steps: Esc is seen after the wait of step 99 or 100.
  start("wait 3000\nkey Esc\nwait 100\nkey c\n");
  fill_pages();
  sector_at_dialog.clear();
  pc::set_tick_vector(&note_sector_at_dialog);
  show_boss_screen();
  EXPECT_TRUE(sector_at_dialog == "99   " || sector_at_dialog == "100  ") << "[" << sector_at_dialog << "]";
}

// What the tick handler saw while the text screen was up.
struct Seen {
  pc::HeadlessHost* host = nullptr;
  bool text_mode = false;
  std::string title;
  uint8_t blink = 0;
  uint8_t speaker_gate = 0;
};
Seen seen;
void note_text_screen() {
  if (pc::bios_get_video_mode() != pc::VIDEO_MODE_TEXT) return;
  seen.text_mode = true;
  seen.title = seen.host->title();
  seen.blink = program.blink_enabled;
  seen.speaker_gate = static_cast<uint8_t>(pc::port_in(0x61) & 3);
}

TEST_F(BossScreen, GoingBackLeavesTheShownPageAsItWas) {
  struct Case {
    const char* script;
    bool ends;
  };
  // The z typed with the key that goes back must still be waiting afterwards.
  const Case cases[] = {
      {"wait 100\nkey Esc\nwait 100\nkey c\nkey z\n", false},
      {"wait 100\nkey Esc\nwait 100\nkey C\nkey z\n", false},
      {"wait 100\nkey Esc\nwait 100\nkey Enter\nkey z\n", false},
      // Keys other than Esc are dropped; Esc in the dialog goes on testing.
      {"wait 100\nkey x\nwait 100\nkey Esc\nwait 100\nkey Esc\nwait 100\nkey Esc\nwait 100\nkey c\nkey z\n", false},
      {"wait 100\nkey Esc\nwait 100\nkey d\n", true},
      {"wait 100\nkey Esc\nwait 100\nkey D\n", true},
  };
  for (const Case& c : cases) {
    start(c.script);
    const auto before = fill_pages();
    program.blink_enabled = 1;
    speaker_tone(440);
    seen = Seen{};
    seen.host = &t->host;
    pc::set_tick_vector(&note_text_screen);

    if (c.ends) {
      EXPECT_THROW(show_boss_screen(), ProgramExit) << c.script;
    } else {
      show_boss_screen();
      EXPECT_EQ(pc::bios_get_video_mode(), pc::VIDEO_MODE_EGA_HIGH);
      EXPECT_EQ(t->machine.adapter().start_address(), 0);
      for (int p = 0; p < 4; ++p) {
        const uint8_t* plane = t->machine.adapter().plane(p);
        EXPECT_TRUE(std::equal(before[p].begin(), before[p].end(), plane)) << c.script << " plane " << p;
        EXPECT_EQ(plane[PAGE1_OFFSET], 0) << "page 1 is cleared by the mode set";
      }
      for (size_t i = 0; i < 16; ++i) EXPECT_EQ(t->machine.adapter().palette()[i], pc::POWER_ON_PALETTE[i]);
      EXPECT_EQ(program.blink_enabled, 1);
      EXPECT_EQ(t->host.title(), "");
      ASSERT_TRUE(pc::bios_key_waiting()) << c.script;
      EXPECT_EQ(pc::bios_read_key() & 0xFF, 'z');
      EXPECT_FALSE(pc::bios_key_waiting());
    }
    EXPECT_TRUE(seen.text_mode);
    EXPECT_EQ(seen.title, "Vennex Disk Doctor");
    EXPECT_EQ(seen.blink, 0);
    // The tone stopped with the key, and going back does not start it again.
    EXPECT_EQ(seen.speaker_gate, 0);
    EXPECT_EQ(pc::port_in(0x61) & 3, 0);
  }
}

TEST_F(BossScreen, BetweenPiecesEscShowsItAndPageOneFollowsTheShownPage) {
  // The first Esc is the hot key, the second opens the dialog.
  start(keys_every_100ms({"Esc", "Esc", "c"}));
  const auto before = fill_pages();
  pc::delay_ms(150);
  handle_hot_keys();
  EXPECT_EQ(pc::bios_get_video_mode(), pc::VIDEO_MODE_EGA_HIGH);
  for (int p = 0; p < 4; ++p) {
    const uint8_t* plane = t->machine.adapter().plane(p);
    EXPECT_TRUE(std::equal(before[p].begin(), before[p].end(), plane)) << "plane " << p;
    EXPECT_TRUE(std::equal(before[p].begin(), before[p].end(), plane + PAGE1_OFFSET)) << "plane " << p;
  }
}

TEST_F(BossScreen, WithoutThePageStoresTheKeyDoesNothing) {
  start(keys_every_100ms({"c"}));
  program.page_store_b.reset();
  t->set_pixel(0, 10, 10, 12);
  program.blink_enabled = 1;
  show_boss_screen();
  EXPECT_EQ(pc::bios_get_video_mode(), pc::VIDEO_MODE_EGA_HIGH);
  EXPECT_EQ(t->pixel(0, 10, 10), 12);
  EXPECT_EQ(program.blink_enabled, 1);
  pc::delay_ms(200);
  EXPECT_TRUE(pc::bios_key_waiting());  // the c is left for the game
}

}  // namespace
