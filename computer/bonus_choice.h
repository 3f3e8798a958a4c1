// The computer's call for a bonus piece.
#pragma once

// In a demonstration game, a domino when the stack is above 10 rows, else a single block above
// 13 rows when no domino is left, at most one every second piece; counts the cooldown always.
void demo_bonus_choice();
