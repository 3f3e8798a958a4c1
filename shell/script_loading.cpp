/*
 * Reads a script, drops a last line cut short and parses the rest, with errors and the cut-line
 * note sharing one message string.
 */
#include "shell/script_loading.h"

bool load_script(const std::string& path, std::vector<pc::ScriptAction>& actions, pc::ScriptSettings& settings,
                 std::string& message) {
  message.clear();
  std::string text;
  std::string read_error;
  if (!pc::read_script_file(path, text, read_error)) {
    message = "zelmot: cannot read the script " + path + ": " + read_error;
    return false;
  }
  if (pc::drop_cut_last_line(text))
    message = "zelmot: the recording " + path +
              " ends in a line cut short (the session ended in a crash?); replaying what comes before it";
  pc::ScriptError error;
  // A parse error replaces the note about the cut line, so the caller prints one message at most.
  if (!pc::parse_script(text, actions, error, &settings)) {
    message = path + ":" + std::to_string(error.line) + ": " + error.message;
    return false;
  }
  return true;
}
