// The game engine's variables: the piece in play, the counters, the bonus credits.
#pragma once
#include <cstdint>

// The top level; fall_delay_table has a row for each level up to it.
inline constexpr int16_t MAX_LEVEL = 9;

// Ticks a piece waits in each row, by level.
inline constexpr uint16_t fall_delay_table[MAX_LEVEL + 1] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

struct EngineState {
  // Generator memory: the kind last picked for the preview.
  uint16_t next_kind = 0;

  // The falling piece.
  int16_t piece_column = 0;
  int16_t piece_row = 0;
  int16_t piece_rotation = 0;  // the rotation the last piece came to rest in (or was left in)
  uint16_t fall_delay = 0;
  uint8_t slide_left = 0;
  uint8_t slide_right = 0;
  uint8_t morph_on_rotate = 0;

  // Counters of the game in progress.
  uint32_t score = 0;
  int16_t level = 0;
  uint8_t pending_start_level = 0;
  int32_t level_clock = 0;
  uint16_t rows_cleared = 0;
  uint16_t pieces_played = 0;
  int16_t bonus_points = 0;
  int16_t bonus_threshold = 1000;
  uint8_t single_credits = 0;
  uint8_t domino_credits = 0;
  uint8_t single_requested = 0;
  uint8_t domino_requested = 0;

  // Menu option: steps of rubble rows laid at the start of a game (0-5).
  uint8_t rubble_height_option = 0;
};

extern EngineState engine;
