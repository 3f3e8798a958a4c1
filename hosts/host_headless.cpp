/*
 * Plays a script against a virtual clock. Polling queues the actions that have come due and hands
 * out one event per call; waiting jumps the clock to the deadline or the next action, whichever is
 * earlier.
 */
#include "hosts/host_headless.h"

#include <memory>

#include "hosts/end_signals.h"
#include "hosts/png/screen_png.h"
#include "machine/machine.h"

namespace pc {

HeadlessHost::HeadlessHost(std::vector<ScriptAction> script, HeadlessOptions options)
    : script_(std::move(script)), options_(std::move(options)), clock_(options_.start_clock) {}

void HeadlessHost::run_due_actions() {
  // Actions run in list order, so one listed behind a later one waits for it.
  while (next_action_ < script_.size() && script_[next_action_].at <= clock_) {
    const ScriptAction& action = script_[next_action_++];
    pending_.insert(pending_.end(), action.events.begin(), action.events.end());
    // The picture precedes the program's response to this action's own events, which are only
    // queued so far.
    if (!action.shot.empty() && machine_ != nullptr && !options_.shots_dir.empty()) {
      auto pixels = std::make_unique<uint32_t[]>(SCREEN_WIDTH * SCREEN_HEIGHT);
      machine_->render_frame(pixels.get());
      const std::string path = options_.shots_dir + "/" + action.shot + ".png";
      if (!write_png(path, pixels.get(), SCREEN_WIDTH, SCREEN_HEIGHT)) shot_errors_.push_back(path);
    }
  }
}

bool HeadlessHost::poll_event(HostEvent& event) {
  run_due_actions();
  // Waiting for an empty queue lets the last scripted input arrive before the quit.
  if (pending_.empty() && !quit_sent_ && (end_signal_received() || (options_.quit_at_end && script_finished()))) {
    // The end of the script (or a signal) ends the program the orderly way.
    quit_sent_ = true;
    HostEvent quit;
    quit.type = HostEventType::quit;
    pending_.push_back(quit);
  }
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

void HeadlessHost::wait_until(PitTime deadline) {
  if (!pending_.empty()) return;
  PitTime target = deadline;
  // With the clock at 100, a deadline of 500 and an action at 300, it stops at 300.
  if (next_action_ < script_.size() && script_[next_action_].at < target) target = script_[next_action_].at;
  if (target > clock_) clock_ = target;
}

}  // namespace pc
