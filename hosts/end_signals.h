// Signals that end the program. A terminal closed (SIGHUP), Ctrl+C or Ctrl+\ (SIGINT, SIGQUIT),
// kill (SIGTERM) and the other signals whose default is to end a process without a core
// (SIGUSR1, SIGUSR2, SIGALRM) all become the host's request to end: the program ends the orderly
// way, as when the window is closed, and the running game's result is stored.
//
// SIGPIPE and SIGXFSZ are ignored: a write to a closed pipe or past the file-size limit then
// fails with EPIPE or EFBIG and takes the path of every other failed write (the game goes on,
// the result stays in memory, the program ends with status 1) instead of killing the program.
#pragma once

namespace pc {

// Installs the handlers; call once, before any host is opened.
void install_end_signal_handlers();
// Whether one of the ending signals has arrived.
bool end_signal_received();

}  // namespace pc
