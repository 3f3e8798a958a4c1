// zelmot in a web page: the same game on the browser host. The program file is a file of the
// page's memory, kept in the browser's storage (IndexedDB, see page_store.h), with the table of
// best results in its last 100 bytes as ever.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "hosts/host_web.h"
#include "machine/machine.h"
#include "machine/runtime.h"
#include "records/score_record.h"
#include "shell/command_line.h"
#include "shell/replay_run.h"
#include "shell/script_loading.h"
#include "shell/session_files.h"
#include "shell/startup.h"
#include "shell/state_report.h"
#include "web/page_store.h"

namespace {

constexpr const char* STORAGE_DIR = "/zelmot";
// The game's state as the headless runner reports it, for the page's tests. The page asks for it
// after the program has ended too, when static objects are gone: this one is never destroyed.
std::string& state_at_end = *new std::string("{}");
// The visit's input, as --record writes it, for the page's "save the recording" link.
constexpr const char* VISIT_RECORDING = "/tmp/zelmot-visit.txt";
// A replay plays on a copy of the stored program file here, in memory: the stored table is
// never written.
constexpr const char* REPLAY_DIR = "/replay";

// Reads what the page's lasting storage keeps into the folder of the program file.
// clang-format off
EM_ASYNC_JS(int, load_storage, (const char* dir), {
  try {
    FS.mkdir(UTF8ToString(dir));
    return Module.zelmotStore && await Module.zelmotStore.load(UTF8ToString(dir)) ? 1 : 0;
  } catch (e) {
    console.warn("zelmot: the page's storage cannot be read:", e);
    return 0;
  }
});
// clang-format on

// clang-format off
EM_JS(void, report_to_page, (const char* text), {
  if (Module.zelmotMessage) Module.zelmotMessage(UTF8ToString(text));
});
// clang-format on

// The browser has no program file: a small one stands for it, and the game appends its record.
bool ensure_program_file() {
  struct stat st {};
  if (stat(PROGRAM_FILE_NAME, &st) == 0) return true;
  std::FILE* f = std::fopen(PROGRAM_FILE_NAME, "wb");
  if (f == nullptr) return false;
  std::fputs("zelmot in a web page: this file stands for the program; its last 100 bytes keep the best results.\n", f);
  return std::fclose(f) == 0;
}

// Copies the stored program file (or makes one) into the replay's folder and moves there.
bool enter_replay_folder(bool lasting) {
  mkdir(REPLAY_DIR, 0777);
  if (lasting) {
    const std::string stored = std::string(STORAGE_DIR) + "/" + PROGRAM_FILE_NAME;
    const std::string copy = std::string(REPLAY_DIR) + "/" + PROGRAM_FILE_NAME;
    if (std::FILE* in = std::fopen(stored.c_str(), "rb")) {
      std::FILE* out = std::fopen(copy.c_str(), "wb");
      char buffer[4096];
      bool ok = out != nullptr;
      for (size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        ok = std::fwrite(buffer, 1, n, out) == n;
      std::fclose(in);
      if (out != nullptr && std::fclose(out) != 0) ok = false;
      if (!ok) return false;
    }
  }
  return chdir(REPLAY_DIR) == 0 && ensure_program_file();
}

// A recording the page was given, played to its end on the page's canvas.
int replay_in_page(const CommandLine& cl) {
  std::vector<pc::ScriptAction> actions;
  pc::ScriptSettings recorded;
  std::string message;
  if (!load_script(cl.replay_file, actions, recorded, message)) {
    report_to_page(("This recording cannot be played: " + message + ". Reload the page to play.").c_str());
    return 2;
  }
  if (!message.empty()) report_to_page(message.c_str());
  if (!enter_replay_folder(load_storage(STORAGE_DIR) != 0)) {
    report_to_page("zelmot: no room for the replay's program file");
    return 1;
  }
  pc::WebHost host(cl.window);
  const int status = replay_in(host, std::move(actions), recorded, cl);
  state_at_end = final_state_json();
  report_to_page("The replay has ended. Reload the page to play.");
  return status;
}

}  // namespace

// The visit's recording, for the page to hand over: brought up to this moment first.
SessionFiles* visit_files = nullptr;
extern "C" EMSCRIPTEN_KEEPALIVE void zelmot_mark_recording() {
  if (visit_files != nullptr) visit_files->mark_recording_time();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* zelmot_state() {
  static std::string& json = *new std::string;
  json = pc::machine_installed() ? state_json("running") : state_at_end;
  return json.c_str();
}

int main(int argc, char** argv) {
  CommandLine cl;
  std::string error;
  if (!parse_command_line(argc, argv, cl, error) || cl.headless) {
    report_to_page(("zelmot: " + (error.empty() ? std::string("no headless runs in a page") : error)).c_str());
    return 2;
  }
  if (!cl.replay_file.empty()) return replay_in_page(cl);
  const bool lasting = load_storage(STORAGE_DIR) != 0;
  if (!lasting) report_to_page("The browser keeps no storage for this page: the best results last until it is closed.");
  if (chdir(STORAGE_DIR) != 0 || !ensure_program_file()) {
    report_to_page("zelmot: no room for the program file in the page's storage");
    return 1;
  }
  pc::WebHost host(cl.window);
  if (lasting) {
    page_store::begin_run(cl.reset_record);
    host.set_idle_hook(&page_store::store_when_rewritten);
  }
  // Every visit is recorded, so that the page can hand its games over as a file.
  CommandLine recorded = cl;
  recorded.record_file = VISIT_RECORDING;
  SessionFiles files;
  const bool recording = files.open(recorded);
  // The recording needs a known seed: the one given or the time of day, which the game then takes.
  const std::optional<uint32_t> seed = files.seed_for(host, cl.seed);
  pc::Machine machine(recording ? files.host_for(host, seed) : host);
  visit_files = &files;
  pc::install_machine(&machine);
  const int status =
      run_program(StartupOptions{.reset_record = cl.reset_record, .seed = seed, .own_program_file = std::nullopt});
  state_at_end = final_state_json();
  files.finish();
  visit_files = nullptr;
  pc::install_machine(nullptr);
  if (lasting) page_store::end_run();
  report_to_page("The game has ended. Reload the page to play again.");
  return status;
}
