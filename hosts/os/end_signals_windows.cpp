// The Windows form of the ending signals (see end_signals.h): Ctrl+C and Ctrl+Break in a console,
// and a console window closed or a session ending while the game has one, become the host's
// request to end. Writes fail with an error of their own here, so nothing needs ignoring.
#include <windows.h>

#include <atomic>

#include "hosts/end_signals.h"

namespace pc {

namespace {

std::atomic<bool> received{false};

BOOL WINAPI on_console_event(DWORD event) {
  received.store(true);
  // For a closed console or an ending session the process ends when this returns: give the
  // main loop the few seconds Windows allows to store the result first.
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) Sleep(4000);
  return TRUE;
}

}  // namespace

void install_end_signal_handlers() { SetConsoleCtrlHandler(on_console_event, TRUE); }

bool end_signal_received() { return received.load(); }

}  // namespace pc
