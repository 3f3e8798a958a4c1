#include "sequences/pace.h"

#include <algorithm>

#include "platform/machine.h"

namespace pace {

namespace {

// How often a paced wait looks for a key or the button: well within one display refresh.
constexpr pc::PitTime INPUT_CHECK = pc::pit_from_ms(5);

}  // namespace

void pause_for(pc::PitTime duration) {
  pc::Machine& m = pc::machine();
  m.wait_until(m.now() + duration);
}

Steps::Steps(pc::PitTime step) : step_(step), next_(pc::machine().now() + step) {}

void Steps::wait_for_next() {
  pc::Machine& m = pc::machine();
  m.wait_until(next_);
  next_ = std::max(next_, m.now()) + step_;
}

bool Steps::wait_for_next_or_input(bool mouse_present) {
  pc::Machine& m = pc::machine();
  // The machine's own waits take input in as they go; between slices the key buffer and the
  // driver's button state are looked at without a poll of their own, which could sleep past
  // the slot's end.
  for (;;) {
    if (m.keyboard().key_waiting()) return true;
    if (mouse_present && (m.mouse_buttons() & 1)) return true;
    const pc::PitTime now = m.now();
    if (now >= next_) break;
    m.wait_until(std::min(next_, now + INPUT_CHECK));
  }
  next_ = std::max(next_, m.now()) + step_;
  return false;
}

}  // namespace pace
