#include "shell/replay_session.h"

#include <cstdio>

#include "hosts/host_headless.h"
#include "hosts/host_sdl.h"
#include "hosts/replay_host.h"
#include "machine/machine.h"
#include "machine/runtime.h"
#include "records/score_record.h"
#include "shell/exit_status.h"
#include "shell/replay_folder.h"
#include "shell/script_loading.h"
#include "shell/session_files.h"
#include "shell/startup.h"

int run_replay(const CommandLine& cl, pc::WindowSettingsFile& settings) {
  std::vector<pc::ScriptAction> actions;
  pc::ScriptSettings recorded;
  if (!load_script(cl.replay_file, actions, recorded)) return EXIT_BAD_SCRIPT;
  if (!program_file_present()) return 1;
  // The trace and the recording go where the command line names them, before the replay moves
  // to a folder of its own.
  SessionFiles files;
  if (!files.open(cl)) return EXIT_OUTPUT_NOT_WRITTEN;
  ReplayFolder folder;
  std::string error;
  if (!folder.enter(PROGRAM_FILE_NAME, error)) {
    std::fprintf(stderr, "zelmot: %s\n", error.c_str());
    return 1;
  }
  // The session as it was recorded: its seed, its time of day, its clock, its mouse.
  pc::force_random_seed(recorded.seed);
  pc::HeadlessOptions options;
  options.mouse_installed = !recorded.no_mouse;
  if (recorded.epoch_seconds) options.epoch_seconds = *recorded.epoch_seconds;
  options.start_clock = recorded.start;
  options.keep_speaker_events = false;
  pc::HeadlessHost script(std::move(actions), options);

  // The viewer's mouse stays the desktop's: the recording moves the game's.
  pc::WindowOptions window_options = cl.window;
  window_options.mouse_installed = false;
  pc::SdlHost window(window_options);
  window.remember_settings_in(&settings);
  if (!window.open()) return 1;
  pc::ReplayHost replay(script, window, cl.replay_speed);

  pc::Machine machine(files.host_for(replay, recorded.seed));
  pc::install_machine(&machine);
  int status = run_program(StartupOptions{cl.reset_record});
  if (!files.finish() && status == 0) status = EXIT_OUTPUT_NOT_WRITTEN;
  replay.wait_for_viewer_at_end();
  pc::install_machine(nullptr);
  return status;
}
