// The table of the eight best results and the current player's name.
#pragma once
#include <array>
#include <cstdint>

struct HighScoreEntry {
  char name[9] = {};  // 8 characters and a terminator
  uint32_t score = 0;
};

struct RecordsState {
  std::array<HighScoreEntry, 8> high_scores{{
      {{}, 20000}, {{}, 10000}, {{}, 5000}, {{}, 2000}, {{}, 1000}, {{}, 500}, {{}, 200}, {{}, 100}}};
  char player_name[9] = {'P', 'e', 'l', 'k', 'i', 'n', ' ', ' ', '\0'};
};
extern RecordsState records;
