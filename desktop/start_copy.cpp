// start_copy INSTALLED [ARGUMENT...]
//   The launcher's work: finds the player's data folder ($XDG_DATA_HOME/zelmot, else
//   ~/.local/share/zelmot), puts the player's own copy of the installed program file there
//   (user_copy.h) and starts the game from that folder with the arguments, the paths among
//   them made absolute first. --version and --help need no copy: the installed program answers.
//   Run as root with a player's HOME, it does all of that as the HOME's owner
//   (player_identity.h).
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/player_identity.h"
#include "desktop/user_copy.h"

namespace {

// The data folder by the base directory rules, which ignore a relative XDG_DATA_HOME.
bool data_folder(std::string& folder) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    folder = std::string(xdg) + "/zelmot";
    return true;
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return false;
  folder = std::string(home) + "/.local/share/zelmot";
  return true;
}

// Whose data folder it is: the owner of HOME, or of XDG_DATA_HOME where HOME is not set.
std::string owners_folder() {
  for (const char* name : {"HOME", "XDG_DATA_HOME"})
    if (const char* value = std::getenv(name); value != nullptr && value[0] == '/') return value;
  return "";
}

// The folder the player started from, where their relative paths point.
std::string start_folder() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) {
      const char* pwd = std::getenv("PWD");  // a folder too deep for getcwd
      return pwd != nullptr && pwd[0] == '/' ? pwd : ".";
    }
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

bool takes_path(std::string_view option) {
  for (std::string_view o : {"--script", "--shots", "--state", "--wav", "--record", "--trace"})
    if (option == o) return true;
  return false;
}

// --version and --help are answered by the installed program itself, named as the player
// called it, without a copy of their own (which would be made for nothing).
bool asks_only_for_words(int argc, char** argv) {
  for (int i = 2; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--version" || a == "--help" || a == "-h") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: start_copy INSTALLED [ARGUMENT...]\n");
    return 2;
  }
  if (asks_only_for_words(argc, argv)) {
    static char called[] = "zelmot";
    std::vector<char*> words = {called};
    for (int i = 2; i <= argc; ++i) words.push_back(argv[i]);  // argv[argc] is the null pointer
    ::execv(argv[1], words.data());
    std::fprintf(stderr, "zelmot: cannot start %s: %s\n", argv[1], std::strerror(errno));
    return errno == ENOENT ? 127 : 126;
  }
  // A full disk or a file-size limit fails a write with an error instead of ending the start.
  std::signal(SIGXFSZ, SIG_IGN);
  if (const std::string owners = owners_folder(); !owners.empty())
    if (const auto why = player_identity::become_home_owner(owners)) {
      std::fprintf(stderr, "zelmot: %s\n", why->c_str());
      return 1;
    }
  std::string folder;
  if (!data_folder(folder)) {
    std::fprintf(stderr, "zelmot: neither XDG_DATA_HOME nor HOME is set; cannot find your copy of the game\n");
    return 1;
  }
  const user_copy::Prepared copy = user_copy::prepare(argv[1], folder);
  if (!copy.message.empty()) std::fprintf(stderr, "zelmot: %s\n", copy.message.c_str());
  if (!copy.ok) return 1;

  // The game starts from its own folder, so paths given to it are made absolute first.
  const std::string here = start_folder();
  std::vector<std::string> arguments = {"./zelmot.exe"};
  for (int i = 2; i < argc; ++i) {
    std::string argument = argv[i];
    if (i > 2 && takes_path(argv[i - 1]) && !argument.starts_with('/')) argument = here + "/" + argument;
    arguments.push_back(argument);
  }
  std::vector<char*> exec_arguments;
  for (std::string& a : arguments) exec_arguments.push_back(a.data());
  exec_arguments.push_back(nullptr);

  if (const auto why = player_identity::why_root_may_not_start(copy.folder, "zelmot.exe")) {
    std::fprintf(stderr, "zelmot: %s/zelmot.exe %s\n", folder.c_str(), why->c_str());
    return 1;
  }
  if (::fchdir(copy.folder) != 0) {
    std::fprintf(stderr, "zelmot: cannot enter %s: %s\n", folder.c_str(), std::strerror(errno));
    return 1;
  }
  ::close(copy.folder);
  ::setenv("PWD", folder.c_str(), 1);  // as a shell's cd would have it
  std::signal(SIGXFSZ, SIG_DFL);
  ::execv("./zelmot.exe", exec_arguments.data());
  std::fprintf(stderr, "zelmot: cannot start %s/zelmot.exe: %s\n", folder.c_str(), std::strerror(errno));
  return errno == ENOENT ? 127 : 126;
}
