#include "sequences/pace.h"

#include "machine/machine.h"

namespace pace {

void pause_for(pc::PitTime duration) {
  pc::Machine& m = pc::machine();
  m.wait_until(m.now() + duration);
}

Steps::Steps(pc::PitTime step) : step_(step), next_(pc::machine().now() + step) {}

void Steps::begin_next_slot() {
  // The slots follow each other without drift; only a step that overran a whole slot starts
  // the next one from now.
  const pc::PitTime now = pc::machine().now();
  next_ += step_;
  if (next_ <= now) next_ = now + step_;
}

void Steps::wait_for_next() {
  pc::machine().wait_until(next_);
  begin_next_slot();
}

bool Steps::wait_for_next_or_input(bool mouse_present) {
  pc::Machine& m = pc::machine();
  // Each poll takes input in and, once nothing changes, sleeps until the next tick, the slot's
  // end or new input, whichever comes first; between polls the key buffer and the driver's
  // button state are looked at directly.
  for (;;) {
    if (m.keyboard().key_waiting()) return true;
    if (mouse_present && (m.mouse().buttons() & 1)) return true;
    if (m.now() >= next_) break;
    m.poll(next_);
  }
  begin_next_slot();
  // The program goes on to work: the questions it asks on the way to its next drawing are not
  // idle ones, and must not sleep past the slot as a poll with no end of its own would.
  m.note_activity();
  return false;
}

}  // namespace pace
