#include "shell/script_loading.h"

#include <cstdio>

bool load_script(const std::string& path, std::vector<pc::ScriptAction>& actions, pc::ScriptSettings& settings) {
  std::string text;
  std::string read_error;
  if (!pc::read_script_file(path, text, read_error)) {
    std::fprintf(stderr, "zelmot: cannot read the script %s: %s\n", path.c_str(), read_error.c_str());
    return false;
  }
  if (pc::drop_cut_last_line(text))
    std::fprintf(stderr,
                 "zelmot: the recording %s ends in a line cut short (the session ended in a crash?); "
                 "replaying what comes before it\n",
                 path.c_str());
  pc::ScriptError error;
  if (!pc::parse_script(text, actions, error, &settings)) {
    std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), error.line, error.message.c_str());
    return false;
  }
  return true;
}
