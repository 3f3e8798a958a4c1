// The program file's side of the page's lasting store. While the game runs the program file is
// a file of the page's memory; page_storage.js keeps its bytes in IndexedDB, which every tab of
// the page shares. A store there reads the stored file afresh (another tab may have stored since),
// enters this tab's results into its table by the game's ranking rule, writes the outcome back
// and puts it in the program file too, so that the game shows the other tabs' results.
#pragma once

namespace page_store {

// At start-up, with the stored file read, before the game: `reset` when the table is to be
// reset (/r), so that the store after the reset replaces the stored table instead of adding to it.
void begin_run(bool reset);

// Called while the game waits: asks the page to store once the program file has been
// rewritten (a save gives it a new inode), and once after start-up.
void store_when_rewritten();

// At the program's end: stores a last time and waits for it; the page stores no more after.
void end_run();

}  // namespace page_store
