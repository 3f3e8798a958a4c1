#include "web/page_store.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "machine/machine.h"
#include "records/program_file.h"
#include "records/record_format.h"
#include "records/score_record.h"
#include "records/shared_table.h"
#include "shell/early_store.h"

namespace {

// A result in the page's list of results not yet stored: 8 name bytes, then the score
// (little-endian).
constexpr std::size_t RESULT_BYTES = NAME_LENGTH + 4;

struct StoreState {
  bool active = false;           // a game is played (a replay's file is never stored)
  bool first_store_due = false;  // the first store, made once the game waits
  bool reset_pending = false;    // a reset (/r) is to come: the program's next rewrite is it
  bool replace_next = false;     // the reset's table replaces the stored one
  ScoreTable agreed{};           // the table this tab last read from or wrote to the store
  // What `agreed` becomes once the store under way is written, or if it fails.
  ScoreTable agreed_if_written{};
  ScoreTable agreed_if_failed{};
  std::vector<uint8_t> to_store;             // the bytes the store under way writes
  std::vector<uint8_t> unstored;             // this tab's results not yet stored, as RESULT_BYTES each
  std::vector<uint8_t> unstored_if_written;  // those of them the store on its way does not hold
  ino_t inode = 0;
  off_t size = -1;
};
StoreState state;

// clang-format off
EM_JS(void, ask_page_to_store, (), {
  if (Module.zelmotStore) Module.zelmotStore.store();
});
// clang-format on

// clang-format off
EM_ASYNC_JS(void, last_store, (), {
  if (Module.zelmotStore) await Module.zelmotStore.end();
});
// clang-format on

void remember_file() {
  struct stat st {};
  if (stat(PROGRAM_FILE_NAME, &st) != 0) return;
  state.inode = st.st_ino;
  state.size = st.st_size;
}

std::vector<uint8_t> whole_program_file(int& error) {
  program_file::ReadResult file =
      program_file::read_file_end(PROGRAM_FILE_NAME, std::numeric_limits<std::size_t>::max());
  error = file.error;
  return std::move(file.bytes);
}

std::vector<HighScoreEntry> results_in(std::span<const uint8_t> bytes) {
  std::vector<HighScoreEntry> results;
  for (std::size_t at = 0; at + RESULT_BYTES <= bytes.size(); at += RESULT_BYTES) {
    HighScoreEntry r{};
    std::memcpy(r.name, bytes.data() + at, NAME_LENGTH);
    for (int i = 0; i < 4; ++i) r.score |= static_cast<uint32_t>(bytes[at + NAME_LENGTH + i]) << (8 * i);
    results.push_back(r);
  }
  return results;
}

void append_result(std::vector<uint8_t>& out, const HighScoreEntry& r) {
  out.insert(out.end(), r.name, r.name + NAME_LENGTH);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(r.score >> (8 * i)));
}

}  // namespace

namespace page_store {

void begin_run(bool reset) {
  state = StoreState{.active = true, .first_store_due = true, .reset_pending = reset};
  // The table as it was read from the store is this tab's starting point.
  int error = 0;
  state.agreed = table_in_file(whole_program_file(error));
  remember_file();
}

void store_when_rewritten() {
  struct stat st {};
  if (!state.active || stat(PROGRAM_FILE_NAME, &st) != 0) return;
  const bool rewritten = st.st_ino != state.inode || st.st_size != state.size;
  if (!rewritten && !state.first_store_due) return;
  // The start-up's own rewrite (a fresh record appended, the reset made) comes before any game.
  if (rewritten && state.reset_pending) {
    state.reset_pending = false;
    state.replace_next = true;
  }
  state.first_store_due = false;
  state.inode = st.st_ino;
  state.size = st.st_size;
  ask_page_to_store();
}

void end_run() { last_store(); }

}  // namespace page_store

// The page's store has read the stored program file (`present` 0: there is none) and the
// results that tabs gone before storing them left behind (RESULT_BYTES each). Works out the
// file to store and puts its table in the program file. Gives the size of the bytes to store
// (zelmot_store_bytes), 0 when the store holds them already (unless `rewrite`: the stored
// entry is to be written anew), -1 when the program file cannot be read or written.
extern "C" EMSCRIPTEN_KEEPALIVE int zelmot_store_begin(const uint8_t* stored, int stored_size, int present,
                                                       const uint8_t* left, int left_size, int rewrite) {
  if (!state.active) return 0;
  int error = 0;
  const std::vector<uint8_t> local = whole_program_file(error);
  if (error != 0) return -1;
  const std::span<const uint8_t> stored_file(stored, present != 0 ? static_cast<std::size_t>(stored_size) : 0);
  const ScoreTable local_table = table_in_file(local);
  const bool replace = state.replace_next || present == 0;
  const ScoreTable shared = replace ? local_table : table_in_file(stored_file);
  const std::vector<HighScoreEntry> mine =
      replace ? std::vector<HighScoreEntry>{} : results_since(state.agreed, local_table);
  const std::vector<HighScoreEntry> left_behind =
      state.replace_next ? std::vector<HighScoreEntry>{} : results_in({left, static_cast<std::size_t>(left_size)});
  state.agreed_if_failed = with_results(shared, left_behind);
  const ScoreTable merged = with_results(state.agreed_if_failed, mine);
  state.agreed_if_written = merged;

  state.to_store = with_record(local, encode_record(merged, reserved_word_of(local)));
  if (state.to_store != local) {
    const program_file::UpdateResult written =
        program_file::update_file(PROGRAM_FILE_NAME, [&](std::span<const uint8_t> current) {
          return std::optional(with_record(current, encode_record(merged, reserved_word_of(current))));
        });
    if (written.status == program_file::UpdateStatus::failed) return -1;
    remember_file();
  }
  if (present != 0 && rewrite == 0 &&
      std::equal(state.to_store.begin(), state.to_store.end(), stored_file.begin(), stored_file.end()))
    return 0;
  return static_cast<int>(state.to_store.size());
}

extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* zelmot_store_bytes() { return state.to_store.data(); }

// The store begun last was written (1) or not (0).
extern "C" EMSCRIPTEN_KEEPALIVE void zelmot_store_done(int written) {
  if (!state.active) return;
  state.agreed = written != 0 ? state.agreed_if_written : state.agreed_if_failed;
  if (written != 0) state.replace_next = false;
}

// The page is hidden (`for_good` 0) or goes away (1): the program file gets what the program's
// end would store, a finished game's result at once and, when the page goes for good, the
// running game's as well. Gives the size of this tab's results that the store does not hold
// yet (zelmot_unstored_results), for the page to leave behind when it cannot store any more.
extern "C" EMSCRIPTEN_KEEPALIVE int zelmot_page_leaving(int for_good) {
  if (!state.active) return 0;
  if (pc::machine_installed()) {
    if (for_good != 0) store_result_as_an_end_would();
    else store_finished_result();
  }
  int error = 0;
  const std::vector<uint8_t> local = whole_program_file(error);
  state.unstored.clear();
  state.unstored_if_written.clear();
  if (error == 0) {
    const ScoreTable local_table = table_in_file(local);
    for (const HighScoreEntry& r : results_since(state.agreed, local_table)) append_result(state.unstored, r);
    // Should the store on its way commit after all, only these are left to enter.
    for (const HighScoreEntry& r : results_since(state.agreed_if_written, local_table))
      append_result(state.unstored_if_written, r);
  }
  return static_cast<int>(state.unstored.size());
}

extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* zelmot_unstored_results() { return state.unstored.data(); }

// What zelmot_page_leaving left unstored should the store begun last be written after all.
extern "C" EMSCRIPTEN_KEEPALIVE int zelmot_unstored_if_written_size() {
  return static_cast<int>(state.unstored_if_written.size());
}
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* zelmot_unstored_if_written() { return state.unstored_if_written.data(); }
