// The pace of the sequence steps that have no pause of their own.
//
// On the PC these steps ran as fast as the machine could draw, and what set their pace was the
// display memory: an EGA card sat on the 8-bit bus with wait states, so one byte read or
// written there cost about a microsecond on an AT-class PC of the card's day, whatever the
// processor. Here drawing costs no time on the machine's clock, so each step waits what its
// drawing took there; the waits are measured on the machine's clock, so a window and the
// headless runner's virtual clock give the same pace.
#pragma once
#include <cstdint>

#include "machine/pc_time.h"

namespace pace {

// One frame of the opening animation: the stored page written back (4 planes of 28,000
// bytes), the ticker line (79 glyphs of 14 lines) and three sprites (a read and a write per
// pixel), some 110,000 bytes of display memory: about 9 frames a second, so the ticker runs at
// about 9 characters a second, easy to read.
inline constexpr pc::PitTime TITLE_FRAME = pc::pit_from_ms(110);

// One line of the well's darkening: 20 bytes, each with its read, two writes and the register
// changes around them, about 0.3 ms, on top of the line's noise step (3 ms of tone, 4 ms of
// silence with sound off), which gives the darkening most of its pace.
inline constexpr pc::PitTime SHADE_LINE = pc::pit_from_ms(3) / 10;

// One step of the wipe: 20 bytes by 240 lines copied through the latches, a read and a write
// of display memory each: about 5 ms, so the fresh well slides in within 1.2 seconds.
inline constexpr pc::PitTime WIPE_STEP = pc::pit_from_ms(5);

// A packed full-screen picture decoded onto a page: four planes of 28,000 bytes written, most
// of them in runs, about 112 ms. The new-game transition's fresh well stays up this long while
// the menu picture is drawn on the hidden page.
inline constexpr pc::PitTime PACKED_PICTURE = pc::pit_from_ms(112);

// Waits `duration` on the machine's clock, serving input and ticks meanwhile.
void pause_for(pc::PitTime duration);

// Steps that begin one `step` apart on the machine's clock, counted from the first; a step
// whose drawing overran a whole slot starts the next slot afresh instead of hurrying after it.
class Steps {
 public:
  explicit Steps(pc::PitTime step);
  // Waits for the end of the current step's slot.
  void wait_for_next();
  // The same, returning early (with true) as soon as a key is waiting or, with a mouse, the
  // left button is down; the key is left in the buffer.
  bool wait_for_next_or_input(bool mouse_present);

 private:
  void begin_next_slot();

  pc::PitTime step_;
  pc::PitTime next_;
};

}  // namespace pace
