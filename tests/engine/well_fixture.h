// A game screen for engine tests: the emulated PC in graphics mode, the empty well on both pages,
// the game's state at its start, and helpers that paint and read cells.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_state.h"
#include "display/blocks.h"
#include "display/pages.h"
#include "engine/catalogue.h"
#include "engine/engine_state.h"
#include "engine/well.h"
#include "hosts/script.h"
#include "machine/bios.h"
#include "machine/graphics_library.h"
#include "machine/pc_time.h"
#include "sound/sound_state.h"
#include "tests/support/test_machine.h"

namespace test {

inline std::vector<pc::ScriptAction> parse(const std::string& script) {
  std::vector<pc::ScriptAction> actions;
  pc::ScriptError error;
  EXPECT_TRUE(pc::parse_script(script, actions, error)) << error.line << ": " << error.message;
  return actions;
}

class WellTest : public ::testing::Test {
 protected:
  explicit WellTest(const std::string& script = "") : t(quiet_options(), parse(script)) {}
  // Table tests call it again for every case, so it starts from the program's start-up state.
  void SetUp() override {
    reset_program_state();
    t.graphics_mode();
    pc::bios_keyboard_flags() = 0x20;  // NumLock on, as the game forces it
    gfx::setactivepage(1);
    draw_empty_well();
    gfx::setactivepage(0);
    copy_page_1_to_0();
  }

  // Paints a cell with a pattern on both pages.
  void paint(int16_t column, int16_t row, int pattern) {
    for (int16_t page = 0; page < 2; ++page) {
      display.draw_page = page;
      draw_block(cell_x(column), cell_y(row), block_pattern(pattern));
    }
    display.draw_page = 0;
  }
  // A row of the well as text, '.' for an empty cell and '#' for a block, read on a page.
  std::string row_text(int page, int16_t row) const {
    std::string s;
    for (int16_t c = WELL_LEFT_COLUMN; c <= WELL_RIGHT_COLUMN; ++c)
      s += t.pixel(page, 16 * c + 4, 12 * row + 5) == 8 ? '.' : '#';
    return s;
  }
  // Rows `from` to 23 of a page.
  std::vector<std::string> rows(int page, int16_t from) const {
    std::vector<std::string> out;
    for (int16_t r = from; r <= WELL_BOTTOM_ROW; ++r) out.push_back(row_text(page, r));
    return out;
  }
  void fill_row(int16_t row, const std::string& cells, int pattern = 3) {
    for (int16_t i = 0; i < 10; ++i)
      if (cells[static_cast<size_t>(i)] == '#') paint(static_cast<int16_t>(WELL_LEFT_COLUMN + i), row, pattern);
  }
  // The whole well on a page, pixel by pixel.
  std::vector<uint8_t> well_pixels(int page) const {
    std::vector<uint8_t> out;
    for (int y = 48; y <= 288; ++y)
      for (int x = 239; x <= 399; ++x) out.push_back(t.pixel(page, x, y));
    return out;
  }
  uint64_t now_ms() { return pc::ms_from_pit(t.machine.now()); }

  TestMachine t;
};

}  // namespace test
