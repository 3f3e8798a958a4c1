// The sprites over the screens they are drawn on, where the program draws them:
//   intro_sprites_K       the opening with sun K and heart K (K = 0, 1, 2) and the emblem
//   menu_long_press       the menu wall with the pointer's three frames and the imp on its
//                         thread in each of its frames, with their shadows, and the mark
//   end_of_game_frames    the strip above the well (x 272-399, lines 0-46) for every frame of
//                         the game-over sequence and of the imp climbing out, in order, cut
//                         at line 46 as the program shows them
//   drip                  the pipe's mouth on the game screen with each of the four drip
//                         pictures in turn, at 1:1 and four times enlarged
#include "tools/contact_sheet/sprite_scenes.h"

#include <vector>

#include "display/palette.h"
#include "display/pictures.h"
#include "display/sprites.h"
#include "display/stored_pictures.h"
#include "display/stored_sprites.h"
#include "machine/bios.h"
#include "machine/ega_adapter.h"
#include "machine/graphics_library.h"
#include "sequences/end_of_game.h"

namespace {

constexpr uint16_t PAGE0 = 0;
constexpr uint16_t PAGE1 = pc::GRAPHICS_PAGE1_OFFSET;

// The darkening of shade_sprite, for one pixel: bright colours lose their brightness, dark
// ones turn black on every other pixel.
void shade_pixel(pc::EgaAdapter& a, int x, int y) {
  const uint8_t c = a.pixel(PAGE0, x, y);
  if (c >= 8) {
    a.set_pixel(PAGE0, x, y, static_cast<uint8_t>(c - 8));
  } else if ((x + y) % 2 == 1) {
    a.set_pixel(PAGE0, x, y, 0);
  }
}

// The imp at (x, y) as the long press shows it: the thread from the top of the screen down to
// its top row, its shadow, then the frame.
void hanging(pc::EgaAdapter& a, int frame, int x, int y) {
  constexpr int THREAD_COLUMN = 22;
  for (int ty = 0; ty < y + 7; ++ty) {
    shade_pixel(a, x + THREAD_COLUMN + 5, ty + 5);
    a.set_pixel(PAGE0, x + THREAD_COLUMN, ty, 7);
  }
  shade_sprite(static_cast<int16_t>(x + 5), static_cast<int16_t>(y + 5), long_press_frames[frame], 0);
  draw_sprite(static_cast<int16_t>(x), static_cast<int16_t>(y), long_press_frames[frame], 0);
}

// Draws the strip x 272-399, lines 0-46 of the game screen (page 1) at (cx, cy + 3) of page 0
// with one figure frame in it. The frame is drawn three lines lower, so that frames that reach
// above the screen can be drawn; their top three lines are then painted over, as the program
// leaves them out.
void strip_with_frame(pc::EgaAdapter& a, const FigureFrame& f, int cx, int cy) {
  constexpr int STRIP_X = 272, STRIP_W = 128, SHOWN_LINES = 47, CELL_H = 50;
  for (int y = 0; y < CELL_H; ++y)
    for (int x = 0; x < STRIP_W; ++x)
      a.set_pixel(PAGE0, cx + x, cy + y, y < 3 ? 8 : a.pixel(PAGE1, STRIP_X + x, y - 3));
  draw_sprite(static_cast<int16_t>(cx + FIGURE_BASE_X + f.dx - STRIP_X),
              static_cast<int16_t>(cy + 3 + FIGURE_BASE_Y + f.dy), f.sprite, 0);
  // What lies below line 46 stays the screen's own; the margin above is the sheet's grey.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < STRIP_W; ++x) a.set_pixel(PAGE0, cx + x, cy + y, 8);
  for (int y = SHOWN_LINES; y < CELL_H - 3 && cy + 3 + y < 350; ++y)
    for (int x = 0; x < STRIP_W; ++x) a.set_pixel(PAGE0, cx + x, cy + 3 + y, a.pixel(PAGE1, STRIP_X + x, y));
}

}  // namespace

bool draw_sprite_scenes(pc::EgaAdapter& a, const std::function<bool(const std::string&)>& write) {
  bool ok = true;
  for (int k = 0; k < 3; ++k) {
    draw_packed_image(intro_image, 0);
    pc::bios_set_all_palette_registers(palette_standard);
    draw_sprite(8, 320, small_emblem, 0);
    draw_sprite(0, 0, sun_sprites[k], 0);
    draw_sprite(210, 147, heart_sprites[k], 0);
    ok &= write("intro_sprites_" + std::to_string(k));
  }

  draw_packed_image(menu_image, 0);
  pc::bios_set_all_palette_registers(palette_menu);
  draw_sprite(8, 320, small_emblem, 0);
  for (int f = 0; f < 3; ++f) {
    const int px = 240 + 60 * f, py = 300;
    if (f < 2) shade_sprite(static_cast<int16_t>(px + 6), static_cast<int16_t>(py + 5), pointer_frames[f], 0);
    draw_sprite(static_cast<int16_t>(px + 2), static_cast<int16_t>(py + 2), pointer_frames[f], 0);
  }
  // A finished press: the mark where the pointer was, the imp climbing away above it.
  draw_sprite(300, 120, long_press_frames[3], 0);
  hanging(a, 0, 290, 170);  // on its way down
  hanging(a, 1, 470, 150);
  hanging(a, 2, 360, 230);
  hanging(a, 4, 540, 80);
  hanging(a, 5, 570, 200);
  ok &= write("menu_long_press");

  draw_packed_image(game_screen_image, 1);
  pc::bios_set_all_palette_registers(palette_standard);
  // Every frame of both sequences, in the order they play, from the sequences' own tables.
  std::vector<FigureFrame> frames;
  for (const GameOverStep& step : game_over_frames) frames.push_back(step.frame);
  frames.insert(frames.end(), imp_climb_frames.begin(), imp_climb_frames.end());
  int i = 0;
  for (const FigureFrame& f : frames) {
    strip_with_frame(a, f, (i % 5) * 128, (i / 5) * 50);
    ++i;
  }
  for (; i < 35; ++i)
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 128; ++x) a.set_pixel(PAGE0, (i % 5) * 128 + x, (i / 5) * 50 + y, 8);
  ok &= write("end_of_game_frames");

  // The drip: each picture over the game screen on page 1, the pipe's mouth copied out, and
  // the last picture (the bare brickwork) drawn again to clear the place for the next.
  constexpr int MOUTH_X = 300, MOUTH_Y = 10, MOUTH_W = 36, MOUTH_H = 38, ZOOM = 4;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) a.set_pixel(PAGE0, x, y, 8);
  gfx::setactivepage(1);
  for (int k = 0; k < 4; ++k) {
    gfx::putimage(DRIP_X, DRIP_Y, drip_pictures[k], gfx::COPY_PUT);
    const int cx = 8 + k * (MOUTH_W * ZOOM + 8);
    for (int y = 0; y < MOUTH_H; ++y) {
      for (int x = 0; x < MOUTH_W; ++x) {
        const uint8_t c = a.pixel(PAGE1, MOUTH_X + x, MOUTH_Y + y);
        a.set_pixel(PAGE0, cx + x, 8 + y, c);
        for (int zy = 0; zy < ZOOM; ++zy)
          for (int zx = 0; zx < ZOOM; ++zx) a.set_pixel(PAGE0, cx + x * ZOOM + zx, 56 + y * ZOOM + zy, c);
      }
    }
    gfx::putimage(DRIP_X, DRIP_Y, drip_pictures[3], gfx::COPY_PUT);
  }
  gfx::setactivepage(0);
  ok &= write("drip");
  return ok;
}
