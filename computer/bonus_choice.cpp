/*
 * Requests a domino, or a single block once no domino credit is left, when the stack of a
 * demonstration game is high enough.
 */
#include "computer/bonus_choice.h"

#include "common/program_state.h"
#include "computer/computer_state.h"
#include "computer/snapshot.h"
#include "engine/engine_state.h"

namespace {

constexpr int16_t DEMO_DOMINO_HEIGHT = 10;
constexpr int16_t DEMO_SINGLE_HEIGHT = 13;
constexpr uint8_t DEMO_BONUS_COOLDOWN = 2;

}  // namespace

void demo_bonus_choice() {
  if (program.demo_mode && engine.domino_credits > 0 && find_top_cell() > DEMO_DOMINO_HEIGHT &&
      computer.bonus_cooldown == 0) {
    engine.domino_requested = 1;
    computer.bonus_cooldown = DEMO_BONUS_COOLDOWN;
  }
  if (program.demo_mode && engine.single_credits > 0 && engine.domino_credits == 0 &&
      find_top_cell() > DEMO_SINGLE_HEIGHT && computer.bonus_cooldown == 0) {
    engine.single_requested = 1;
    computer.bonus_cooldown = DEMO_BONUS_COOLDOWN;
  }
  // Also counts in the call that made a request: 2 becomes 1 at once, the next call is barred and
  // leaves 0, and the one after may request again.
  if (computer.bonus_cooldown > 0) --computer.bonus_cooldown;
}
