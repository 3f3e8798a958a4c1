// The program's orderly end, which run_program installs as the exit handler
// (common/program_exit.h): the result stored, the PC put back, then ProgramExit thrown.
#pragma once

[[noreturn]] void end_program();
