// Arbitrary text as a headless script. The parser must never read out of bounds or overflow
// (ASan, UBSan); what it accepts must be a timeline whose times never go backwards, and its
// input must be safe for the machine to take in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/host_headless.h"
#include "hosts/script.h"
#include "machine/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // As a replay takes it: a recording's cut last line goes first.
  if (pc::drop_cut_last_line(text) && (text.empty() ? false : text.back() != '\n')) std::abort();
  std::vector<pc::ScriptAction> actions;
  pc::ScriptError error;
  if (!pc::parse_script(text, actions, error)) {
    if (error.line < 1 || error.message.empty()) std::abort();
    return 0;
  }
  if (actions.empty()) std::abort();
  // A clock that wrapped would go backwards here.
  for (size_t i = 1; i < actions.size(); ++i)
    if (actions[i].at < actions[i - 1].at) std::abort();

  // Every event straight into a machine, as if all were due at once (one machine for all runs:
  // making one costs more than most scripts).
  static pc::HeadlessHost host({}, [] {
    pc::HeadlessOptions options;
    options.quit_at_end = false;
    return options;
  }());
  static pc::Machine machine(host);
  for (const pc::ScriptAction& action : actions)
    for (const pc::HostEvent& event : action.events) host.inject(event);
  machine.stay_responsive();
  int16_t dx = 0, dy = 0;
  machine.mouse().take_motion(dx, dy);
  return 0;
}
