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
#include "shell/startup.h"
#include "shell/state_report.h"
#include "web/page_store.h"

namespace {

constexpr const char* STORAGE_DIR = "/zelmot";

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

}  // namespace

// The game's state as the headless runner reports it, for the page's tests.
std::string state_at_end = "{}";

extern "C" EMSCRIPTEN_KEEPALIVE const char* zelmot_state() {
  static std::string json;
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
  const bool lasting = load_storage(STORAGE_DIR) != 0;
  if (!lasting) report_to_page("The browser keeps no storage for this page: the best results last until it is closed.");
  if (chdir(STORAGE_DIR) != 0 || !ensure_program_file()) {
    report_to_page("zelmot: no room for the program file in the page's storage");
    return 1;
  }
  pc::force_random_seed(cl.seed);
  pc::WebHost host(cl.window);
  if (lasting) {
    page_store::begin_run(cl.reset_record);
    host.set_idle_hook(&page_store::store_when_rewritten);
  }
  pc::Machine machine(host);
  pc::install_machine(&machine);
  const int status = run_program(StartupOptions{cl.reset_record});
  state_at_end = final_state_json();
  pc::install_machine(nullptr);
  if (lasting) page_store::end_run();
  report_to_page("The game has ended. Reload the page to play again.");
  return status;
}
