/*
 * Plays a recorded session through the normal program run on layered hosts: the script host is
 * built from the recorded actions and settings, ReplayHost joins it to the window, and
 * SessionFiles may wrap that in a recorder. The seed is forced before the run starts. Output files
 * are opened before the machine is made, so a path that cannot be written ends the call early.
 */
#include "shell/replay_run.h"

#include "hosts/host_headless.h"
#include "hosts/replay_host.h"
#include "machine/machine.h"
#include "machine/runtime.h"
#include "shell/exit_status.h"
#include "shell/session_files.h"
#include "shell/startup.h"
#include "shell/state_report.h"

int replay_in(pc::Host& window, std::vector<pc::ScriptAction> actions, const pc::ScriptSettings& recorded,
              const CommandLine& cl) {
  pc::force_random_seed(recorded.seed);
  pc::HeadlessOptions options;
  options.mouse_installed = !recorded.no_mouse;
  if (recorded.epoch_seconds) options.epoch_seconds = *recorded.epoch_seconds;
  options.start_clock = recorded.start;
  options.keep_speaker_events = false;
  pc::HeadlessHost script(std::move(actions), options);
  pc::ReplayHost replay(script, window, cl.replay_speed);

  SessionFiles files;
  if (!files.open(cl)) return EXIT_OUTPUT_NOT_WRITTEN;
  pc::Machine machine(files.host_for(replay, recorded.seed));
  pc::install_machine(&machine);
  // The replay plays on the program file in the current folder alone (its copy).
  int status = run_program(StartupOptions{cl.reset_record, std::nullopt});
  // A failed run keeps its own status; a file error replaces only 0.
  if (!files.finish() && status == 0) status = EXIT_OUTPUT_NOT_WRITTEN;
  replay.wait_for_viewer_at_end();
  final_state_json();  // kept for a report after the machine has gone
  pc::install_machine(nullptr);
  return status;
}
