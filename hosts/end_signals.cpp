#include "hosts/end_signals.h"

#include <signal.h>

#include <atomic>

namespace pc {

namespace {

std::atomic<bool> received{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void on_end_signal(int) { received.store(true); }

constexpr int ENDING_SIGNALS[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM};
constexpr int IGNORED_SIGNALS[] = {SIGPIPE, SIGXFSZ};

void set_handler(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Interrupted calls resume: the flag is looked at by the host's next poll, at most a tick on.
  action.sa_flags = SA_RESTART;
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void install_end_signal_handlers() {
  for (int s : ENDING_SIGNALS) set_handler(s, on_end_signal);
  for (int s : IGNORED_SIGNALS) set_handler(s, SIG_IGN);
}

bool end_signal_received() { return received.load(); }

}  // namespace pc
