/*
 * Holds the process-wide step hook and lock patience that a save asks for; while no hook is set,
 * each step gets 0 and goes on.
 */
#include "records/program_file_hooks.h"

namespace program_file {

namespace {

StepHook step_hook = nullptr;
std::chrono::milliseconds lock_patience = DEFAULT_LOCK_PATIENCE;

}  // namespace

int fault_before(Step step) { return step_hook != nullptr ? step_hook(step) : 0; }

std::chrono::milliseconds current_lock_patience() { return lock_patience; }

void set_step_hook(StepHook hook) { step_hook = hook; }

void set_lock_patience(std::chrono::milliseconds patience) { lock_patience = patience; }

}  // namespace program_file
