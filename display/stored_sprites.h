// The sprites the program carries (column-packed, drawn by draw_sprite; sizes width x height),
// and the drip pictures (putimage images).
//
//   small_emblem            30x26   the badge at (8,320) on the menu and in the opening
//   pointer_frames[3]       34x17   the menu pointer, a beetle: 0 and 1 step in turn, 2 pressed;
//                                   colours 0, 2, 7, 15 only
//   long_press_frames[6]    the imp on its thread over the menu (thread in column 22 of every
//                           frame but 3); colours 0, 2, 4, 6, 7, 8, 12, 15 only:
//                             0  46x48  hanging, mallet down (descent, and the pause after)
//                             1  46x48  mallet raised
//                             2  77x48  the blow; the mallet's head at columns 56-68
//                             3  46x41  the mark: the crack left in the wall (the menu's
//                                       mark_sprite)
//                             4  46x48  climbing, knees up
//                             5  56x48  climbing, a leg kicking out
//   sun_sprites[3]          77x56   the opening's sun at (0,0), glowing brighter from 0 to 2
//   heart_sprites[3]        68x41, 72x44, 76x49  the beating heart at (210,147), small to
//                                   large, each centred on (38,24) so the beat grows in place
//   The end of a game (the imp stands with its feet on row 44 of a 48-line frame):
//   drop_sprite             17x12   the green drop at the pipe's mouth
//   larger_drop_sprite      18x18   the drop falling (its body on rows 0-14)
//   imp_hatching            29x30   the drop split open, the imp's head coming out
//   imp_standing            51x48
//   imp_waving              51x48   a hop and a wave; drawn 3 lines above the screen, so its
//                                   top 3 rows are empty
//   imp_upside_down         51x48   diving: feet up, hands down
//   small_splash            34x21   blue spout
//   wide_splash             65x26   the splash's crown, its foot on row 24
//   imp_climbing_a          56x48   arms up out of the well
//   imp_climbing_b          56x48   a knee up on the rim
//   imp_getting_up          46x48   crouching
//   imp_grinning_c          51x48   laughing, eyes shut
//   imp_grinning_d          51x48   grinning, arms out
//   drip_pictures[4]        15x10, 15x20, 16x29, 16x29  putimage images for (310,19): the
//                                   water drop at the pipe's mouth, lower, lower still, and the
//                                   screen's own brick and rim with no drop
#pragma once
#include <cstdint>

extern const uint8_t* const small_emblem;
extern const uint8_t* const pointer_frames[3];
extern const uint8_t* const long_press_frames[6];
extern const uint8_t* const sun_sprites[3];
extern const uint8_t* const heart_sprites[3];
extern const uint8_t* const drop_sprite;
extern const uint8_t* const larger_drop_sprite;
extern const uint8_t* const imp_hatching;
extern const uint8_t* const imp_standing;
extern const uint8_t* const imp_waving;
extern const uint8_t* const imp_upside_down;
extern const uint8_t* const small_splash;
extern const uint8_t* const wide_splash;
extern const uint8_t* const imp_climbing_a;
extern const uint8_t* const imp_climbing_b;
extern const uint8_t* const imp_getting_up;
extern const uint8_t* const imp_grinning_c;
extern const uint8_t* const imp_grinning_d;
extern const uint8_t* const drip_pictures[4];

// Where the drip pictures go, and the rectangle the program copies back after them.
inline constexpr int16_t DRIP_X = 310;
inline constexpr int16_t DRIP_Y = 19;
