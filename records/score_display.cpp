/*
 * Draws both best-results lists through one helper that writes a name and a number per text row,
 * taking order and colours from score_layout.h and only reading the shared records and engine
 * state.
 */
#include "records/score_display.h"

#include "display/pages.h"
#include "display/sprites.h"
#include "display/text.h"
#include "engine/engine_state.h"
#include "records/records_state.h"
#include "records/score_layout.h"

namespace {

// Narrows without a range check, so columns and rows must not exceed 127.
int8_t text_cell(int v) { return static_cast<int8_t>(v); }

void draw_line(int16_t column, int row, const ScoreLine& line) {
  // A name at column 60 fills at most cells 60 to 67, and its number starts at 69.
  const int number_column = column + SCORE_COLUMN_OFFSET;
  put_text(text_cell(column), text_cell(row), line.name, line.colour, LIST_BACKGROUND);
  // Only the running game's number field is cleared first; stored numbers are drawn over
  // whatever the line held.
  if (line.running_game) put_text(text_cell(number_column), text_cell(row), "       ", ENTRY_COLOUR, LIST_BACKGROUND);
  put_text(text_cell(number_column), text_cell(row), score_digits(line.score).data(), line.colour, LIST_BACKGROUND);
}

}  // namespace

void draw_score_table(int16_t column, int16_t row) {
  int line_row = row;
  for (const ScoreLine& line : score_table_lines(records.high_scores)) draw_line(column, line_row++, line);
}

void draw_live_ranking(int16_t column, int16_t row) {
  wait_vertical_retrace();
  int line_row = row;
  for (const ScoreLine& line : live_ranking_lines(records.high_scores, engine.score, records.player_name))
    draw_line(column, line_row++, line);
}
