// zelmot.exe: the game in a window, or headless from a script. Built for WebAssembly (run by
// Node.js, ZELMOT_HEADLESS_ONLY) it is the headless runner alone.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "hosts/audio/wav_writer.h"
#include "hosts/end_signals.h"
#include "hosts/host_headless.h"
#ifndef ZELMOT_HEADLESS_ONLY
#include "hosts/host_sdl.h"
#include "hosts/os/system.h"
#include "hosts/window_settings_file.h"
#endif
#include "hosts/script.h"
#include "machine/machine.h"
#include "machine/runtime.h"
#include "records/program_file_location.h"
#include "records/score_record.h"
#include "shell/command_line.h"
#include "shell/early_store.h"
#include "shell/exit_status.h"
#ifndef ZELMOT_HEADLESS_ONLY
#include "shell/replay_session.h"
#endif
#include "shell/script_loading.h"
#include "shell/session_files.h"
#include "shell/startup.h"
#include "shell/state_report.h"

namespace {

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();  // a full disk may show only now
  return !out.fail();
}

// The shots folder, with its parents; false with a message when it cannot be made.
bool make_shots_dir(const std::string& dir) {
  if (dir.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "zelmot: cannot make the shots folder %s: %s\n", dir.c_str(),
                 ec ? ec.message().c_str() : "a file of that name is in the way");
    return false;
  }
  return true;
}

// Writes what the run leaves behind; false when any of it could not be written, said once each.
bool write_outputs(const CommandLine& cl, pc::HeadlessHost& host) {
  bool ok = true;
  if (!cl.wav_file.empty()) {
    pc::WavOptions wav;
    wav.synth = pc::synth_options_for(cl.window.audio);
    if (!pc::write_speaker_wav(cl.wav_file, host.speaker_events(), host.now(), wav)) {
      std::fprintf(stderr, "zelmot: cannot write the sound file %s\n", cl.wav_file.c_str());
      ok = false;
    }
  }
  const auto& failed_shots = host.shot_errors();
  if (!failed_shots.empty()) {
    std::fprintf(stderr, "zelmot: cannot write %zu of the shots, the first %s\n", failed_shots.size(),
                 failed_shots.front().c_str());
    ok = false;
  }
  if (!cl.state_file.empty() && !write_file(cl.state_file, final_state_json())) {
    std::fprintf(stderr, "zelmot: cannot write the state file %s\n", cl.state_file.c_str());
    ok = false;
  }
  return ok;
}

int run_headless(const CommandLine& cl) {
  std::vector<pc::ScriptAction> actions;
  pc::ScriptSettings settings;
  std::string message;
  const bool loaded = load_script(cl.script, actions, settings, message);
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  if (!loaded) return EXIT_BAD_SCRIPT;
  if (!make_shots_dir(cl.shots_dir)) return EXIT_OUTPUT_NOT_WRITTEN;
  pc::HeadlessOptions options;
  options.shots_dir = cl.shots_dir;
  options.mouse_installed = cl.window.mouse_installed && !settings.no_mouse;
  if (settings.epoch_seconds) options.epoch_seconds = *settings.epoch_seconds;
  options.every_frame = cl.every_frame;
  options.start_clock = settings.start;
  options.keep_speaker_events = !cl.wav_file.empty();
  pc::HeadlessHost host(std::move(actions), options);
  SessionFiles files;
  if (!files.open(cl)) return EXIT_OUTPUT_NOT_WRITTEN;
  // A recorded session starts as it did; the command line's --seed still wins.
  const std::optional<uint32_t> seed = files.seed_for(host, cl.seed ? cl.seed : settings.seed);
  pc::Machine machine(files.host_for(host, seed));
  host.attach(&machine);
  pc::install_machine(&machine);

  int status = run_program(StartupOptions{
      .reset_record = cl.reset_record, .seed = seed, .own_program_file = program_file::running_program_file()});
  if (!files.finish() && status == 0) status = EXIT_OUTPUT_NOT_WRITTEN;

  // The program's own failure status wins; an otherwise good run whose output is missing fails.
  const bool written = write_outputs(cl, host);
  pc::install_machine(nullptr);
  return status == 0 && !written ? EXIT_OUTPUT_NOT_WRITTEN : status;
}

#ifndef ZELMOT_HEADLESS_ONLY
int run_window(const CommandLine& cl, pc::WindowSettingsFile& settings) {
  const std::optional<std::string> own_file = program_file::running_program_file();
  if (const auto problem = find_program_file(own_file)) {
    pc::show_start_failure(*problem);
    return 1;
  }
  // Windows ends the program as soon as it has told the window that the session ends: the
  // running game's result is stored there and then.
  os::set_session_end_handler(store_result_as_an_end_would);
  pc::SdlHost host(cl.window);
  host.remember_settings_in(&settings);
  if (!host.open()) return 1;
  SessionFiles files;
  if (!files.open(cl)) return EXIT_OUTPUT_NOT_WRITTEN;
  const std::optional<uint32_t> seed = files.seed_for(host, cl.seed);
  pc::Machine machine(files.host_for(host, seed));
  pc::install_machine(&machine);
  int status = run_program(StartupOptions{.reset_record = cl.reset_record, .seed = seed, .own_program_file = own_file});
  if (!files.finish() && status == 0) status = EXIT_OUTPUT_NOT_WRITTEN;
  pc::install_machine(nullptr);
  return status;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifndef ZELMOT_HEADLESS_ONLY
  os::use_parent_console();
#endif
  std::string error;
  const auto refuse = [&error] {
    std::fprintf(stderr, "zelmot: %s\nzelmot --help lists the options\n", error.c_str());
    return 2;
  };
  ArgumentsRead arguments;
  if (!read_command_line(argc, argv, arguments, error)) return refuse();
  // The start-up resolved once: the defaults, then for a window's run its remembered settings,
  // then the command line, which wins for this run. A headless run, --help and --version read
  // no settings file.
  CommandLine cl;
#ifndef ZELMOT_HEADLESS_ONLY
  const bool window_run = !arguments.names("--headless") && !arguments.names("--help") && !arguments.names("--version");
  pc::WindowSettingsFile settings(pc::settings_file_path([](const char* name) { return std::getenv(name); }));
  if (window_run) {
    settings.load();
    pc::apply_window_settings(settings.settings(), cl.window);
  }
#endif
  if (!apply_command_line(arguments, cl, error)) return refuse();
  if (cl.help) {
    std::fputs(usage_text(program_name(argv[0])).c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    std::puts("zelmot " ZELMOT_VERSION);
    return 0;
  }
  pc::install_end_signal_handlers();
  if (cl.headless) return run_headless(cl);
#ifdef ZELMOT_HEADLESS_ONLY
  std::fputs("zelmot: this build runs only headless (--headless --script FILE)\n", stderr);
  return 2;
#else
  if (!cl.replay_file.empty()) return run_replay(cl, settings);
  return run_window(cl, settings);
#endif
}
