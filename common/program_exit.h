// The way out of the program, as a call down to the end the shell installs.
//
// Every way out (Alt+Q in the menu, a window or between pieces, the boss screen's "D" and its
// last dialog, the menu's Exit, the host closing the window or a script running out, the last
// "N" to another game) calls shutdown_program, which runs the exit handler: the shell's orderly
// end (shell/shutdown.cpp), installed by run_program and by reset_program_state. It stores the
// result and puts the PC back as the program found it, then throws ProgramExit. The exception
// unwinds the game's loops, whatever their depth, up to run_program (shell/startup.cpp), the one
// place that catches it: run_program returns its status to its caller, the program's main() or
// the page's. Tests that drive a loop directly catch ProgramExit themselves. Nothing else may
// catch it.
#pragma once

// Thrown by the orderly end, caught by run_program. The status is the process's exit status:
// 1 when the result could not be stored.
struct ProgramExit {
  int status = 0;
};

// The orderly end: it must not return (it throws ProgramExit).
using ExitHandler = void (*)();
void set_exit_handler(ExitHandler handler);

// The orderly end through which every exit of the running program passes. Without a handler
// there is no orderly end to run, and the program aborts.
[[noreturn]] void shutdown_program();
