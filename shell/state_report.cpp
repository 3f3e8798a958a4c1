/*
 * Builds the run's summary as JSON text and keeps it in shell.final_state. end_program captures it
 * before the graphics close and a demonstration's score is cleared, then, after the save,
 * capture_stored_table replaces just the two table lines. That replacement searches the text for
 * the key strings, so the layout written by state_json and table_json is part of the contract.
 * final_state_json returns the kept text and builds it only when there is none.
 */
#include "shell/state_report.h"

#include <cstdio>
#include <span>

#include "common/program_state.h"
#include "display/font_characters.h"
#include "engine/engine_state.h"
#include "machine/bios.h"
#include "machine/machine.h"
#include "menus/long_press_marks.h"
#include "menus/mouse.h"
#include "menus/windows.h"
#include "records/records_state.h"
#include "shell/shell_state.h"
#include "sound/sound_state.h"

namespace {

std::string quoted(const char* text) {
  std::string out = "\"";
  for (const char* p = text; *p != 0; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// A row of the text screen as a JSON string: the characters the font shows, in UTF-8.
std::string text_row(const uint8_t* cells) {
  std::string out = "\"";
  for (const char c : text_cells_as_text(cells, pc::TEXT_COLUMNS)) {
    // Only quotes and backslashes are escaped here; the bytes of UTF-8 characters pass through
    // unchanged.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Stays on one line, with ", " between entries and [] for none; capture_stored_table relies on
// there being no line break inside.
std::string entries_json(std::span<const HighScoreEntry> entries) {
  std::string j = "[";
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    j += std::string(i ? ", " : "") + "{\"name\": " + quoted(e.name) + ", \"score\": " + std::to_string(e.score) + "}";
  }
  return j + "]";
}

// Both the writer and the search use these constants, spaces included. Quoted text cannot match
// them, because its quotes carry a backslash.
constexpr const char* SCORES_KEY = "  \"high_scores\": ";
constexpr const char* UNSAVED_KEY = "  \"unsaved_results\": ";

// The table and, apart, this run's results that belong in it but are not stored: the lines of
// the summary that the shutdown's save changes.
std::string table_json(const ScoreTable& table) {
  return SCORES_KEY + entries_json(table) + ",\n" + UNSAVED_KEY + entries_json(records.unsaved_results) + ",\n";
}

}  // namespace

// Overwrites an earlier capture and needs the machine still installed, since state_json reads it.
void capture_final_state() {
  shell.final_state = state_json(shell.end_reason != nullptr ? shell.end_reason : "program ended");
}

void capture_stored_table() {
  if (shell.final_state.empty()) capture_final_state();
  const std::size_t from = shell.final_state.find(SCORES_KEY);
  // The first ",\n" after the second key ends that line, as line breaks in names are escaped. The
  // 2 takes in the comma and line break themselves, which table_json writes again.
  const std::size_t to = shell.final_state.find(",\n", shell.final_state.find(UNSAVED_KEY, from)) + 2;
  shell.final_state.replace(from, to - from, table_json(records.stored_table));
}

std::string final_state_json() {
  if (shell.final_state.empty()) capture_final_state();
  return shell.final_state;
}

// Reads the live state at the moment of the call and stores nothing.
std::string state_json(const std::string& ended) {
  pc::Machine& m = pc::machine();
  const auto& a = m.adapter();
  std::string j = "{\n";
  j += "  \"ended\": " + quoted(ended.c_str()) + ",\n";
  j += "  \"virtual_time_ms\": " + std::to_string(pc::ms_from_pit(m.host().now())) + ",\n";
  // Keeps the low 16 bits, so tick 65537 is reported as 1.
  j += "  \"tick_count\": " + std::to_string(m.bios_ticks() & 0xFFFF) + ",\n";
  j += "  \"video_mode\": " + std::to_string(a.mode()) + ",\n";
  j += "  \"crt_start\": " + std::to_string(a.start_address()) + ",\n";
  if (a.mode() == pc::VIDEO_MODE_TEXT) {
    j += "  \"text_rows\": [\n";
    // A cell takes two bytes, so row 2 starts at 2 * TEXT_COLUMNS * 2. The last row gets no comma,
    // which JSON would reject.
    for (int row = 0; row < pc::TEXT_ROWS; ++row)
      j += "    " + text_row(a.text() + row * pc::TEXT_COLUMNS * 2) + (row + 1 < pc::TEXT_ROWS ? ",\n" : "\n");
    j += "  ],\n";
  }
  j += "  \"palette\": [";
  // The array has 17 values: the 16 palette entries, then the border.
  for (size_t i = 0; i < 16; ++i) j += std::to_string(a.palette()[i]) + ", ";
  j += std::to_string(a.border()) + "],\n";
  j += "  \"score\": " + std::to_string(engine.score) + ",\n";
  j += "  \"level\": " + std::to_string(engine.level) + ",\n";
  j += "  \"rows_cleared\": " + std::to_string(engine.rows_cleared) + ",\n";
  j += "  \"pieces_played\": " + std::to_string(engine.pieces_played) + ",\n";
  j += "  \"games_ended\": " + std::to_string(shell.games_ended) + ",\n";
  j += "  \"pieces_of_ended_games\": " + std::to_string(shell.pieces_of_ended_games) + ",\n";
  j += "  \"player_name\": " + quoted(records.player_name) + ",\n";
  j += table_json(records.high_scores);
  j += "  \"sound_on\": " + std::to_string(sound.sound_on) + ",\n";
  j += "  \"demo_mode\": " + std::to_string(program.demo_mode) + ",\n";
  j += "  \"menu_item\": " + std::to_string(menus.dialog_windows[MAIN_MENU_WINDOW].current) + ",\n";
  j += "  \"start_level\": " + std::to_string(menus.dialog_windows[LEVEL_PICKER].current) + ",\n";
  j += "  \"rubble_height\": " + std::to_string(engine.rubble_height_option) + ",\n";
  j += "  \"mouse_present\": " + std::to_string(program.mouse_present) + ",\n";
  j += "  \"pointer\": [" + std::to_string(mouse.pointer_x) + ", " + std::to_string(mouse.pointer_y) + "],\n";
  int marks = 0;
  // Each comparison adds 0 or 1; a mark at 0, 0 counts as unset, while one at 0, 5 counts.
  for (const LongPressMark& mark : menus.long_press_marks) marks += mark.x != 0 || mark.y != 0;
  j += "  \"long_press_marks\": " + std::to_string(marks) + ",\n";
  j += "  \"speaker_events\": " + std::to_string(m.speaker_events()) + "\n";
  j += "}\n";
  return j;
}
