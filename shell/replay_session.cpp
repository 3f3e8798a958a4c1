#include "shell/replay_session.h"

#include <cstdio>

#include "hosts/host_sdl.h"
#include "records/program_file_location.h"
#include "records/records_state.h"
#include "shell/exit_status.h"
#include "shell/replay_folder.h"
#include "shell/replay_run.h"
#include "shell/script_loading.h"
#include "shell/startup.h"

int run_replay(const CommandLine& cl, pc::WindowSettingsFile& settings) {
  std::vector<pc::ScriptAction> actions;
  pc::ScriptSettings recorded;
  std::string message;
  const bool loaded = load_script(cl.replay_file, actions, recorded, message);
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  if (!loaded) return EXIT_BAD_SCRIPT;
  // The player's program file, found as a game finds it, is the one the replay copies.
  if (find_program_file(program_file::running_program_file())) return 1;
  // The trace goes where the command line names it: the path is taken before the replay moves
  // to a folder of its own. The folder's copy of the program file takes the replay's results.
  CommandLine replay_cl = cl;
  std::error_code ec;
  if (!cl.trace_file.empty()) replay_cl.trace_file = std::filesystem::absolute(cl.trace_file, ec).string();
  if (!cl.record_file.empty()) replay_cl.record_file = std::filesystem::absolute(cl.record_file, ec).string();
  ReplayFolder folder;
  if (!folder.enter(records.program_file_path, message)) {
    std::fprintf(stderr, "zelmot: %s\n", message.c_str());
    return 1;
  }
  // The viewer's mouse stays the desktop's: the recording moves the game's.
  pc::WindowOptions window_options = cl.window;
  window_options.mouse_installed = false;
  pc::SdlHost window(window_options);
  window.remember_settings_in(&settings);
  if (!window.open()) return 1;
  return replay_in(window, std::move(actions), recorded, replay_cl);
}
