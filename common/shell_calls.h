// What the game code calls of the shell on top of it: the orderly end. Declared here so that
// nothing below shell/ includes shell/; defined in shell/shutdown.cpp.
//
// How the program ends: every way out (Alt+Q in the menu, a window or between pieces, the boss
// screen's "D" and its last dialog, the menu's Exit, the host closing the window or a script
// running out, the last "N" to another game) calls shutdown_program. It stores the result and
// puts the PC back as the program found it, then throws ProgramExit. The exception unwinds the
// game's loops, whatever their depth, up to run_program (shell/startup.cpp), the one place that
// catches it: run_program returns its status to its caller, the program's main() or the page's.
// Tests that drive a loop directly catch ProgramExit themselves. Nothing else may catch it.
#pragma once

// Thrown by shutdown_program, caught by run_program. The status is the process's exit status:
// 1 when the result could not be stored.
struct ProgramExit {
  int status = 0;
};

// The orderly end through which every exit of the running program passes.
[[noreturn]] void shutdown_program();
