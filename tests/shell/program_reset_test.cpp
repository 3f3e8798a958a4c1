#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "common/program_state.h"
#include "computer/computer_state.h"
#include "display/pages.h"
#include "display/pictures.h"
#include "engine/catalogue.h"
#include "engine/engine_state.h"
#include "machine/frame_renderer.h"
#include "machine/graphics_library.h"
#include "machine/runtime.h"
#include "menus/long_press_marks.h"
#include "menus/mouse.h"
#include "records/records_state.h"
#include "shell/piece_trace.h"
#include "shell/program_reset.h"
#include "shell/shell_state.h"
#include "shell/state_report.h"
#include "sound/sound_state.h"
#include "tests/support/test_machine.h"

namespace {

// One variable of every kind of place the program keeps state in, changed and put back.
TEST(ProgramReset, PutsEveryPlaceOfStateBackToItsStartUpValue) {
  test::TestMachine t;
  t.graphics_mode();
  const int first_random = pc::random_number();
  const uint8_t* start_mark_sprite = mark_sprite;
  const int8_t start_dx = cell_dx[8][1][0];

  program.demo_mode = 1;
  program.current_colour = 9;
  shell.end_reason = "from an earlier test";
  engine.score = 1234;
  computer.top_cell_row = 7;
  display.draw_page = 1;
  sound.sound_on = 0;
  records.player_name[0] = 'X';
  mouse.pointer_x = 5;
  cell_dx[8][1][0] = 7;
  pcx_mode_table[5].mode_number = 4;
  pcx.current_mode = 5;
  long_press_marks[3] = {10, 20};
  mark_sprite = nullptr;
  gfx::setactivepage(1);
  pc::force_random_seed(99);
  pc::seed_random(1);
  capture_final_state();
  std::FILE* trace = std::tmpfile();
  ASSERT_NE(trace, nullptr);
  start_piece_trace(trace);
  const uint8_t* start_font = pc::text_mode_font();
  const uint8_t other_font[256 * 14] = {};
  pc::set_text_mode_font(other_font);

  reset_program_state();

  EXPECT_EQ(program.demo_mode, 0);
  EXPECT_EQ(program.current_colour, 0);
  EXPECT_EQ(shell.end_reason, nullptr);
  EXPECT_EQ(engine.score, 0u);
  EXPECT_EQ(computer.top_cell_row, 0);
  EXPECT_EQ(display.draw_page, 0);
  EXPECT_EQ(sound.sound_on, 1);
  EXPECT_EQ(records.player_name[0], 'P');
  EXPECT_EQ(mouse.pointer_x, 310);
  EXPECT_EQ(cell_dx[8][1][0], start_dx);
  EXPECT_EQ(pcx_mode_table[5].mode_number, 5);
  EXPECT_EQ(pcx.current_mode, -1);
  EXPECT_EQ(long_press_marks[3].x, 0);
  EXPECT_EQ(mark_sprite, start_mark_sprite);
  EXPECT_EQ(gfx::getactivepage(), 0);
  EXPECT_EQ(pc::text_mode_font(), start_font);
  EXPECT_EQ(pc::random_number(), first_random);  // the power-on state, not the forced seed's
  pc::seed_random(3);
  const int from_three = pc::random_number();
  pc::seed_random(3);
  EXPECT_EQ(pc::random_number(), from_three);
  pc::seed_random(99);
  EXPECT_NE(pc::random_number(), from_three) << "the forced seed outlived the reset";
  EXPECT_NE(final_state_json().find("\"ended\": \"program ended\""), std::string::npos);
  trace_piece_at_rest(3);
  EXPECT_EQ(std::ftell(trace), 0) << "the piece trace outlived the reset";
  std::fclose(trace);
}

}  // namespace
