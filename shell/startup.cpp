#include "shell/startup.h"

#include <cstdio>
#include <new>
#include <utility>

#include "common/mouse_calls.h"
#include "common/program_exit.h"
#include "common/program_state.h"
#include "computer/bonus_choice.h"
#include "computer/demo_game.h"
#include "computer/key_panel.h"
#include "computer/snapshot.h"
#include "display/font.h"
#include "display/pages.h"
#include "display/palette.h"
#include "display/pictures.h"
#include "display/sprites.h"
#include "display/stored_pictures.h"
#include "display/stored_sprites.h"
#include "engine/catalogue.h"
#include "engine/engine_state.h"
#include "engine/scoring.h"
#include "engine/special_pieces.h"
#include "engine/well.h"
#include "machine/bios.h"
#include "machine/frame_renderer.h"
#include "machine/graphics_library.h"
#include "machine/machine.h"
#include "machine/ports.h"
#include "machine/runtime.h"
#include "menus/long_press_marks.h"
#include "menus/main_menu.h"
#include "menus/option_windows.h"
#include "play/falling_piece.h"
#include "play/hot_keys.h"
#include "records/program_file_location.h"
#include "records/records_state.h"
#include "records/score_display.h"
#include "records/score_record.h"
#include "sequences/end_of_game.h"
#include "sequences/title.h"
#include "shell/piece_trace.h"
#include "shell/shell_state.h"
#include "shell/shutdown.h"
#include "shell/timing.h"

namespace {

constexpr uint16_t CREDITS_TICKS = 400;
constexpr int16_t PREVIEW_COLUMN = 9;
constexpr int16_t PREVIEW_ROW = 1;

// Gives null instead of throwing when memory runs out; the caller has to test for it.
uint8_t* reserve(uint32_t bytes) { return new (std::nothrow) uint8_t[bytes]; }

// The colour of a piece: its kind, or a random pattern 2-13 for the random shape.
uint8_t colour_of(uint16_t kind) {
  return kind == RANDOM_SHAPE_KIND ? static_cast<uint8_t>(pc::random_number() % 12 + 2) : static_cast<uint8_t>(kind);
}

void on_host_quit() {
  // The window was closed (or the script ended): the same orderly end as Alt+Q.
  if (shell.shutting_down) return;
  // Set before the call, because shutdown_program fills in its own reason only when none is there.
  shell.end_reason = "host asked to end";
  shutdown_program();
}

void show_credits() {
  gfx::setactivepage(1);
  draw_packed_image(credits_image, 1);
  set_palette(palette_credits);
  gfx::setvisualpage(1);
  gfx::setactivepage(0);
  copy_page_1_to_0();
  gfx::setvisualpage(0);

  const uint16_t stamp = read_tick_count();
  // A click that ended the opening is still held when the credits appear here at once (on the
  // PC their drawing outlasted it): the credits take a click only after the button was up.
  bool released = false;
  for (;;) {
    if (pc::bios_key_waiting()) {
      pc::bios_read_key();
      return;
    }
    if (program.mouse_present) {
      const bool held = left_button_down() == 1;
      if (held && released) return;
      released = released || !held;
    }
    if (static_cast<uint16_t>(read_tick_count() - stamp) > CREDITS_TICKS) return;
  }
}

// The menu screen with the best results, and the main menu.
void cycle_start() {
  program.blink_enabled = 0;
  load_high_scores();
  draw_packed_image(menu_image, 1);
  gfx::setactivepage(1);
  display.draw_page = 1;
  draw_score_table(36, 1);
  draw_long_press_marks();
  draw_sprite(8, 320, small_emblem, 1);
  gfx::setactivepage(0);
  display.draw_page = 0;
  gfx::setvisualpage(1);
  set_palette(palette_menu);
  copy_page_1_to_0();
  gfx::setvisualpage(0);

  menus.menu_unobstructed = 1;
  flush_keyboard();
  program.demo_mode = static_cast<uint8_t>(run_main_menu());
  program.mouse_present = static_cast<uint8_t>(mouse_reset() & 0xFF);
}

// A new game: the game screen, the empty well and the counters.
void game_setup() {
  gfx::setactivepage(1);
  display.draw_page = 1;
  draw_packed_image(game_screen_image, 1);
  draw_bonus_credits();
  engine.bonus_points = 0;
  draw_empty_well();
  engine.score = 0;
  engine.rows_cleared = 0;
  engine.pieces_played = 0;
  draw_live_ranking(61, 1);
  draw_statistics();
  if (program.demo_mode) pcx_show(panel_lid_picture, 20000, 104, 292, 1);
  gfx::setvisualpage(1);
  set_palette(palette_standard);
  copy_page_1_to_0();
  gfx::setvisualpage(0);
  if (program.demo_mode) {
    pcx_show(key_panel_picture, 20000, 104, 292, 1);
    draw_key_illustration(0, 112, 298);
    open_key_panel();
  }
  gfx::setactivepage(0);
  display.draw_page = 0;
  program.blink_enabled = 1;
  engine.bonus_threshold = 1000;
  gfx::getimage(144, 12, 208, 60, program.preview_backdrop.get());
  const GameOptions& options = menus.options;
  lay_rubble(options.rubble_height);
  engine.score += 100u * static_cast<uint32_t>(options.rubble_height);
  engine.bonus_points = static_cast<int16_t>(engine.bonus_points + 100 * options.rubble_height);
  engine.pending_start_level = static_cast<uint8_t>(options.start_level);
  set_level(options.start_level);
  engine.level_clock = static_cast<int32_t>(pc::time_seconds());
  gfx::setfillstyle(gfx::SOLID_FILL, 0);
  engine.current_kind = choose_kind(engine.level);
  engine.current_colour = colour_of(engine.current_kind);
}

// One piece into the well: its entry points, the credits and the level, the next kind in the
// preview, the fall (the player's or the computer's), then the hot keys and the choice of the
// piece after it: a called single or domino, else the one in the preview.
void play_one_piece() {
  take_well_snapshot();
  demo_bonus_choice();
  add_entry_points(static_cast<int16_t>(engine.current_kind));
  draw_bonus_credits();
  update_level();
  engine.next_kind = choose_kind(engine.level);
  engine.next_colour = colour_of(engine.next_kind);
  engine.morph_on_rotate = engine.current_kind == CHANGING_KIND ? 1 : 0;
  draw_statistics();

  gfx::setactivepage(1);
  display.draw_page = 1;
  draw_live_ranking(61, 1);
  copy_rect_1_to_0(60, 10, 19, 140);
  gfx::setactivepage(0);
  display.draw_page = 0;

  play_drip_animation(handle_hot_keys);

  gfx::setactivepage(1);
  {
    pc::InterruptsOff cli;
    gfx::putimage(144, 12, program.preview_backdrop.get(), gfx::COPY_PUT);
  }
  gfx::setactivepage(0);
  const uint8_t colour = engine.current_colour;
  engine.current_colour = engine.next_colour;
  draw_piece(PREVIEW_COLUMN, PREVIEW_ROW, static_cast<int16_t>(engine.next_kind), 0, 1);
  engine.current_colour = colour;

  engine.piece_column = ENTRY_COLUMN;
  ++engine.pieces_played;
  if (program.demo_mode) run_demo_piece(static_cast<int16_t>(engine.current_kind), 0);
  else fall_piece(static_cast<int16_t>(engine.current_kind), 0);
  trace_piece_at_rest(engine.current_kind);

  handle_hot_keys();
  if (engine.single_requested) {
    --engine.single_credits;
    draw_bonus_credits();
    engine.single_requested = 0;
    engine.current_kind = 0;
    engine.current_colour = 0;
  } else if (engine.domino_requested) {
    --engine.domino_credits;
    draw_bonus_credits();
    engine.domino_requested = 0;
    engine.current_kind = 1;
    engine.current_colour = 1;
  } else {
    engine.current_kind = engine.next_kind;
    engine.current_colour = engine.next_colour;
  }
}

// Whether the game goes on: not after Alt+A, nor when the next piece does not fit at the entry
// (tested after every piece and before the first).
bool next_piece_enters() {
  if (program.abort_requested) {
    program.abort_requested = 0;
    return false;
  }
  return piece_fits(ENTRY_COLUMN, ENTRY_ROW, static_cast<int16_t>(engine.current_kind), 0) != 0;
}

// The end of a game.
void end_of_game() {
  ++shell.games_ended;
  shell.pieces_of_ended_games += engine.pieces_played;
  if (!program.demo_mode) {
    shell.result_awaits_save = 1;
    flush_keyboard();
    play_game_over_sequence();
    flush_keyboard();
    shell.play_again_answer = ask_play_again();
    shell.result_awaits_save = 0;
    save_result();
    load_high_scores();
  } else {
    engine.score = 0;
    close_key_panel();
    flush_keyboard();
  }
  engine.bonus_points = 0;
  engine.single_credits = 0;
  engine.domino_credits = 0;
  engine.single_requested = 0;
  engine.domino_requested = 0;
  if (!program.demo_mode && (shell.play_again_answer | 0x20) == 'y') play_new_game_transition();
}

}  // namespace

void play_game() {
  game_setup();
  while (next_piece_enters()) play_one_piece();
  end_of_game();
}

namespace {

void play_cycle() {
  cycle_start();
  play_game();
}

}  // namespace

std::optional<std::string> find_program_file(const std::optional<std::string>& own_file) {
  // The record lives in the program file, so the program cannot run without it.
  program_file::Location location = program_file::locate(own_file);
  if (location.problem) {
    std::fprintf(stderr, "zelmot: %s\n", location.problem->c_str());
    return location.problem;
  }
  records.program_file_path = std::move(location.path);
  return std::nullopt;
}

int run_program(const StartupOptions& options) {
  try {
    shell.play_again_answer = 'y';
    if (find_program_file(options.own_program_file)) return 1;
    set_exit_handler(&end_program);
    pc::machine().set_quit_handler(&on_host_quit);
    program.mouse_present = static_cast<uint8_t>(mouse_reset() & 0xFF);
    pc::seed_random(options.seed ? *options.seed : static_cast<uint32_t>(pc::time_seconds()));
    pc::machine().adapter().set_text_font(font_8x14);
    force_keyboard_flags(0x20);  // NumLock on, so that the keypad gives digits
    gfx::initgraph();
    {
      pc::InterruptsOff cli;
      shell.saved_tick_vector = pc::get_tick_vector();
      pc::set_tick_vector(&blink_tick_handler);
      pc::machine().set_tick_idle_test(&blink_ticks_idle);
    }
    pcx_select_mode(5);
    program.preview_backdrop.reset(reserve(gfx::imagesize(0, 0, 64, 48)));
    program.window_backdrop.reset(reserve(WINDOW_BACKDROP_BYTES));
    program.page_store_a.reset(reserve(PAGE_STORE_BYTES));
    program.page_store_b.reset(reserve(PAGE_STORE_BYTES));
    define_all_windows();
    if (!program.preview_backdrop || !program.window_backdrop) {
      gfx::closegraph();
      pc::set_tick_vector(shell.saved_tick_vector);
      restore_keyboard_flags();
      std::fputs(" Sorry - not enough memory.", stdout);
      std::fflush(stdout);
      return 1;
    }
    // Whether results can be saved is said from the start (an access check, no read).
    check_record_can_be_saved();
    run_title_sequence();
    // The opening needs nothing of the best results: their file is locked, read and perhaps
    // written only after it, so that its first picture does not wait for the disk.
    ensure_score_record();
    if (options.reset_record) write_fresh_score_record(true);
    select_display_page(0);
    show_credits();
    while (shell.play_again_answer == 'y' || shell.play_again_answer == 'Y') play_cycle();
    shutdown_program();
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}
