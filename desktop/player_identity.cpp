#include "desktop/player_identity.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace player_identity {

std::optional<std::string> become_home_owner(const std::string& home) {
  if (::geteuid() != 0) return std::nullopt;
  // A HOME not made yet belongs to whoever owns the folder it will be made in.
  std::string owned = home;
  struct stat info {};
  while (::stat(owned.c_str(), &info) != 0) {
    const std::size_t cut = owned.find_last_of('/');
    if (errno != ENOENT || cut == std::string::npos || owned == "/")
      return "cannot look at " + owned + " to find whose it is: " + std::strerror(errno);
    owned.erase(cut == 0 ? 1 : cut);
  }
  const uid_t uid = info.st_uid;
  if (uid == 0) return std::nullopt;
  // The owner's own groups where the system knows the owner, else only the folder's group.
  gid_t gid = info.st_gid;
  int grouped = 0;
  if (const passwd* entry = ::getpwuid(uid)) {
    gid = entry->pw_gid;
    grouped = ::initgroups(entry->pw_name, gid);
  } else {
    grouped = ::setgroups(0, nullptr);
  }
  if (grouped != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
    return "cannot act as the owner of " + home + " (user " + std::to_string(uid) + "): " + std::strerror(errno);
  if (::geteuid() != uid || ::getuid() != uid || ::setuid(0) == 0)
    return "cannot give up root's rights to act as the owner of " + home;
  return std::nullopt;
}

std::optional<std::string> why_root_may_not_start(int folder, const char* name) {
  if (::geteuid() != 0) return std::nullopt;
  // Neither the copy nor its folder may be changed by anyone but root between this look and
  // the start.
  const auto others_may_change = [](const struct stat& s) { return s.st_uid != 0 || (s.st_mode & 022) != 0; };
  struct stat info {};
  if (::fstat(folder, &info) != 0 || others_may_change(info))
    return std::string("its folder may be changed by a user other than root; root starts only a copy of its own");
  if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
    return std::string("cannot be looked at: ") + std::strerror(errno);
  if (S_ISLNK(info.st_mode)) return std::string("is a symbolic link; root starts only a copy of its own");
  if (!S_ISREG(info.st_mode) || others_may_change(info))
    return std::string("may be changed by a user other than root; root starts only a copy of its own");
  return std::nullopt;
}

}  // namespace player_identity
