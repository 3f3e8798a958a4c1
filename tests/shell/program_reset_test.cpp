/*
 * Checks from two sides that reset_program_state puts the program's global state back to its
 * start-up values. The first test changes chosen variables and library settings, calls the reset
 * and reads them back. The second asks nm for the writable symbols of the built static library and
 * wants each name in one of two hand-kept lists. Those lists hold names only, so the second test
 * shows that a variable has been given a place, while values are checked by the first alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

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
#include "menus/windows.h"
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
  // Drawn before this test seeds anything. The draw itself moves the generator on, so the reset
  // has to undo that as well.
  const int first_random = pc::random_number();
  const uint8_t* start_mark_sprite = menus.mark_sprite;
  const int8_t start_dx = cell_dx[8][1][0];

  // A value written here must differ from the one expected after the reset, or its check would
  // pass with the variable left alone: sound_on goes to 0 because it starts at 1.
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
  pcx.mode_table[5].mode_number = 4;
  pcx.current_mode = 5;
  menus.long_press_marks[3] = {10, 20};
  menus.mark_sprite = nullptr;
  gfx::setactivepage(1);
  // A forced seed overrules later seed_random calls. It is state apart from the generator's
  // position, so it gets its own probe after the reset.
  pc::force_random_seed(99);
  pc::seed_random(1);
  // Captured after end_reason is set, so a capture kept across the reset can be told from a fresh
  // report by its "ended" entry.
  capture_final_state();
  // The test owns this stream: the reset may forget it but must not close it, since its position
  // is read afterwards.
  std::FILE* trace = std::tmpfile();
  ASSERT_NE(trace, nullptr);
  start_piece_trace(trace);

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
  EXPECT_EQ(pcx.mode_table[5].mode_number, 5);
  EXPECT_EQ(pcx.current_mode, -1);
  EXPECT_EQ(menus.long_press_marks[3].x, 0);
  EXPECT_EQ(menus.mark_sprite, start_mark_sprite);
  EXPECT_EQ(gfx::getactivepage(), 0);
  EXPECT_EQ(pc::random_number(), first_random);  // the power-on state, not the forced seed's
  // Seeding with 3 twice shows that the seed decides the next draw. Were 99 still forced, the
  // seedings with 3 and with 99 would all give the same number and the last check would fail.
  pc::seed_random(3);
  const int from_three = pc::random_number();
  pc::seed_random(3);
  EXPECT_EQ(pc::random_number(), from_three);
  pc::seed_random(99);
  EXPECT_NE(pc::random_number(), from_three) << "the forced seed outlived the reset";
  EXPECT_NE(final_state_json().find("\"ended\": \"program ended\""), std::string::npos);
  // A trace still running would write a line here. ftell counts buffered bytes too, so no flush is
  // needed.
  trace_piece_at_rest(3);
  EXPECT_EQ(std::ftell(trace), 0) << "the piece trace outlived the reset";
  std::fclose(trace);
}

// The writable variables of the program as the linker sees them: the data and bss symbols of
// zelmot_core, outside the objects compiled from generated sources, by name.
std::set<std::string> writable_variables() {
  // An archive member is named after its source with .o added, so a generated art.cpp is looked
  // for as art.cpp.o, whatever its folder.
  std::set<std::string> generated;
  for (const auto& e : std::filesystem::recursive_directory_iterator(ZELMOT_BUILD_DIR "/generated"))
    generated.insert(e.path().filename().string() + ".o");
  std::set<std::string> names;
  // For an archive, nm prints each member's name with a colon and then its symbols. If nm cannot
  // run, the set stays empty, which the caller must check for.
  std::FILE* nm = ::popen("nm -C --defined-only '" ZELMOT_BUILD_DIR "/libzelmot_core.a' 2>/dev/null", "r");
  if (nm == nullptr) return names;
  std::string object;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, nm) != nullptr) {
    std::string line(buf);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == ':') {
      object = line.substr(0, line.size() - 1);
      continue;
    }
    std::istringstream in(line);
    std::string address;
    std::string type;
    // B and b are bss, D and d are data, the small letters being local symbols. Code and plain
    // read-only data have other letters, but a constant table of pointers can still land in a data
    // section for relocation.
    if (!(in >> address >> type) || type.size() != 1 || std::string("bBdD").find(type[0]) == std::string::npos)
      continue;
    std::string name;
    // The rest of the line is taken whole because names can hold spaces: reading one word of
    // gfx::(anonymous namespace)::lib would stop at gfx::(anonymous.
    std::getline(in >> std::ws, name);
    if (generated.count(object) || name.empty() || name[0] == '_' || name[0] == '.' ||
        name.find("typeinfo") != std::string::npos || name.find("vtable") != std::string::npos ||
        name.find("guard variable") != std::string::npos)
      continue;
    // Equal names from different objects fall together here, so one list entry answers for them
    // all.
    names.insert(name);
  }
  ::pclose(nm);
  return names;
}

// Every writable variable is put back by reset_program_state or is the same in every run, so a
// variable added anywhere fails here until it has its place (and, if it is state, its line in
// the reset).
TEST(ProgramReset, EveryWritableVariableIsResetOrTheSameInEveryRun) {
#ifdef _WIN32
  GTEST_SKIP() << "the walk reads the library with nm: the native build runs it";
#endif
  // nm names whole objects, not fields: "engine" covers engine.score, and a new field in that
  // struct does not show up in this test.
  const std::set<std::string> reset = {"program",
                                       "shell",
                                       "engine",
                                       "computer",
                                       "display",
                                       "sound",
                                       "records",
                                       "menus",
                                       "mouse",
                                       "mouse_motion",
                                       "pcx",
                                       "cell_count",
                                       "cell_dx",
                                       "cell_dy",
                                       "gfx::(anonymous namespace)::lib",
                                       "pc::runtime",
                                       "program_file::(anonymous namespace)::step_hook",
                                       "program_file::(anonymous namespace)::lock_patience"};
  const std::set<std::string> the_same_in_every_run = {
      // The machine in use, installed by whoever makes one; the hosts' signal flag.
      "pc::installed_adapter", "pc::(anonymous namespace)::installed", "pc::(anonymous namespace)::received",
      // Found out or computed once: the processor's features and lookup tables.
      "pc::(anonymous namespace)::spread", "pc::(anonymous namespace)::has_avx2",
      "pc::(anonymous namespace)::has_ssse3", "pc::(anonymous namespace)::chosen_kernel()::best",
      "pc::step_residual_table()::table",
      // Tables nothing writes.
      "pc::(anonymous namespace)::NAMED_KEYS", "pc::(anonymous namespace)::KEY_MODIFIERS",
      "pc::(anonymous namespace)::RENDERERS", "pc::(anonymous namespace)::SCALINGS",
      "pc::(anonymous namespace)::OWNED_KEYS", "pc::(anonymous namespace)::VERBS", "(anonymous namespace)::LOW",
      "(anonymous namespace)::HIGH", "block_patterns", "drop_sprite", "heart_sprites", "imp_climbing_a",
      "imp_climbing_b", "imp_getting_up", "imp_grinning_c", "imp_grinning_d", "imp_hatching", "imp_standing",
      "imp_upside_down", "imp_waving", "larger_drop_sprite", "long_press_frames", "pointer_frames", "small_emblem",
      "small_splash", "sun_sprites", "wide_splash", "heart_frames", "sun_frames", "game_over_frames",
      "imp_climb_frames", "(anonymous namespace)::LEVEL_ITEMS", "(anonymous namespace)::SOUND_ITEMS",
      "(anonymous namespace)::HEIGHT_ITEMS", "(anonymous namespace)::DOCUMENTS_ITEMS",
      "(anonymous namespace)::NAME_CAPTION_ITEMS", "(anonymous namespace)::LEVEL_CAPTION_ITEMS",
      "(anonymous namespace)::SOUND_CAPTION_ITEMS", "(anonymous namespace)::HEIGHT_CAPTION_ITEMS",
      "(anonymous namespace)::DOCUMENTS_CAPTION_ITEMS", "(anonymous namespace)::NO_TEXTS", "ask_play_again()::LINES",
      "(anonymous namespace)::PANEL_LINES", "(anonymous namespace)::OPTIONS", "(anonymous namespace)::RENDERERS",
      "(anonymous namespace)::SCALES", "pc::(anonymous namespace)::BACK_ENDS",
      // Scratch stores, written before every read.
      "(anonymous namespace)::shade_scratch", "(anonymous namespace)::pointer_backdrop",
      "(anonymous namespace)::name_edit_buffer", "figure_backdrop"};
  const std::set<std::string> found = writable_variables();
  // Without this, an empty set would run the loop below zero times and pass.
  ASSERT_TRUE(found.count("program")) << "nm found no variables in libzelmot_core.a";
  // The check goes one way: a listed name that nm no longer finds is not reported. EXPECT lets one
  // run name every variable without a place.
  for (const std::string& name : found)
    EXPECT_TRUE(reset.count(name) || the_same_in_every_run.count(name)) << name << " has no place";
}

}  // namespace
