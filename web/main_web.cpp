// zelmot in a web page: the same game on the browser host. The program file lives in the
// browser's storage (IndexedDB), with the table of best results in its last 100 bytes as ever.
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

namespace {

constexpr const char* STORAGE_DIR = "/zelmot";

// Mounts the page's lasting storage and waits until what it kept is read back.
// clang-format off
EM_ASYNC_JS(int, mount_storage, (const char* dir), {
  const path = UTF8ToString(dir);
  try {
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    return 0;
  }
  return await new Promise((resolve) => {
    FS.syncfs(true, (err) => resolve(err ? 0 : 1));
  });
});
// clang-format on

// Writes what changed to lasting storage; a failure is said on the page, the game goes on.
// clang-format off
EM_JS(void, save_storage, (), {
  FS.syncfs(false, (err) => {
    if (Module.zelmotStorage) Module.zelmotStorage(err ? String(err) : "");
  });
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

// Saves to lasting storage whenever the program file has been rewritten (after every save of
// the table of results; a rewrite gives the file a new inode).
void sync_after_saves() {
  static ino_t last_inode = 0;
  static off_t last_size = -1;
  struct stat st {};
  if (stat(PROGRAM_FILE_NAME, &st) != 0) return;
  if (st.st_ino == last_inode && st.st_size == last_size) return;
  const bool first = last_size < 0;
  last_inode = st.st_ino;
  last_size = st.st_size;
  if (!first) save_storage();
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
  const bool lasting = mount_storage(STORAGE_DIR) != 0;
  if (!lasting) report_to_page("The browser keeps no storage for this page: the best results last until it is closed.");
  if (chdir(STORAGE_DIR) != 0 || !ensure_program_file()) {
    report_to_page("zelmot: no room for the program file in the page's storage");
    return 1;
  }
  if (lasting) save_storage();
  pc::WebHost host(cl.window);
  host.set_idle_hook(&sync_after_saves);
  pc::Machine machine(host);
  pc::install_machine(&machine);
  const int status = run_program(StartupOptions{cl.reset_record, cl.seed});
  state_at_end = final_state_json();
  pc::install_machine(nullptr);
  sync_after_saves();
  report_to_page("The game has ended. Reload the page to play again.");
  return status;
}
