// Who the launcher acts as. Run as root with a player's HOME (sudo keeps HOME, and so does an
// administrator's script), it would otherwise write into the player's folders as root, follow
// the player's links with root's rights and start whatever the player put in place of the copy
// as root. So it becomes the HOME's owner first, with that user's groups, before it looks at
// anything there: every file it makes is then the player's, every link it follows is followed
// with the player's rights, and the game runs as the player, who could start it anyway. Only
// in a HOME of root's own does it stay root, and then starts only a copy no one else can change.
#pragma once
#include <optional>
#include <string>

namespace player_identity {

// As root: becomes the owner of `home` (HOME, or the data folder's base where HOME is not set;
// where it is not made yet, of the folder it will be made in) unless that is root. No value
// when that is done or nothing was to be done; else why not.
std::optional<std::string> become_home_owner(const std::string& home);

// As root: why the copy `name` in the open `folder` may not be started as root (a link, or a
// file or folder that a user other than root may change); no value when it may, and always
// when not root.
std::optional<std::string> why_root_may_not_start(int folder, const char* name);

}  // namespace player_identity
