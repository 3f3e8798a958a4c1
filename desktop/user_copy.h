// The player's own copy of the installed game. The game keeps its table of best results in the
// last 100 bytes of its own program file, and the installed file is shared and read-only, so
// each player plays from a copy in a data folder of their own: made on the first start, and
// replaced by a newer installed version with the table carried over.
//
// The folder may hold anything: nothing here follows a symbolic link or writes into a file it
// did not make (and run as root with a player's HOME, the launcher acts as the player first:
// player_identity.h). The copy is only ever replaced
// by a new file renamed over it, under the game's own lock on "zelmot.exe.lock", so that no save
// of a running game meets the upgrade and several starts at once make one copy.
#pragma once
#include <string>

namespace user_copy {

struct Prepared {
  bool ok = false;      // the game can be started from `folder`
  int folder = -1;      // an open descriptor of the data folder, to start the game from
  std::string message;  // why it cannot start, or a note when it starts all the same
};

// Makes `data_folder` (with its parents) and puts a copy of `installed` in it unless the one there
// already holds the same program image. A copy that cannot be upgraded (a full disk, a read-only
// folder) is started as it is, with a note that says why.
Prepared prepare(const std::string& installed, const std::string& data_folder);

}  // namespace user_copy
