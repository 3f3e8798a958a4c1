// contact_sheet DIR: writes every stored picture as the player sees it, through the game's own
// decoders and palettes, as PNG files into DIR:
//   intro, credits, menu, game_screen      the full screens in their palettes
//   drawer_closed, drawer_no_mouse         the game screen with the drawer pictures
//   demo_frame_0 .. demo_frame_5           the open drawer with the key images of each move
//   key_images                             the ten key images on their own
//   font                                   the 8x14 font, if there is one
#include <cstdio>
#include <string>
#include <vector>

#include "display/font.h"
#include "display/palette.h"
#include "display/pictures.h"
#include "display/stored_key_images.h"
#include "display/stored_pictures.h"
#include "platform/bios.h"
#include "platform/graphics_library.h"
#include "platform/host_headless.h"
#include "platform/machine.h"
#include "platform/png_writer.h"

namespace {

class Sheet {
 public:
  explicit Sheet(std::string dir) : dir_(std::move(dir)), host_({}, options()), machine_(host_) {
    host_.attach(&machine_);
    pc::install_machine(&machine_);
    gfx::initgraph();
    pcx_select_mode(PCX_MODE_EGA_640X350X16);
  }
  ~Sheet() { pc::install_machine(nullptr); }

  void screen(const uint8_t* image, const uint8_t* palette) {
    draw_packed_image(image, 0);
    pc::bios_set_all_palette_registers(palette);
  }
  bool write(const std::string& name) {
    std::vector<uint32_t> pixels(640 * 350);
    machine_.render_frame(pixels.data());
    const std::string path = dir_ + "/" + name + ".png";
    if (!pc::write_png(path, pixels.data(), 640, 350)) {
      std::fprintf(stderr, "contact_sheet: cannot write %s\n", path.c_str());
      return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
  }
  pc::Machine& machine() { return machine_; }

 private:
  static pc::HeadlessOptions options() {
    pc::HeadlessOptions o;
    o.quit_at_end = false;
    return o;
  }
  std::string dir_;
  pc::HeadlessHost host_;
  pc::Machine machine_;
};

void key_image(KeyImage k) {
  const KeyImagePlace& p = KEY_IMAGE_PLACES[k];
  gfx::putimage(KEY_PANEL_ORIGIN_X + p.dx, KEY_PANEL_ORIGIN_Y + p.dy, key_images[k], gfx::COPY_PUT);
}

// The key images of one move of the demonstration, over the released keys (as the program
// draws them with a mouse present).
void demo_frame(int move) {
  key_image(KEY_IMAGE_ARROWS_RELEASED);
  key_image(KEY_IMAGE_LETTERS_RELEASED);
  key_image(KEY_IMAGE_MOUSE_RELEASED);
  switch (move) {
    case 1: key_image(KEY_IMAGE_UP_PRESSED); break;
    case 2: key_image(KEY_IMAGE_LEFT_PRESSED); break;
    case 3: key_image(KEY_IMAGE_DOWN_PRESSED); key_image(KEY_IMAGE_LEFT_BUTTON_PRESSED); break;
    case 4: key_image(KEY_IMAGE_RIGHT_PRESSED); break;
    case 5: key_image(KEY_IMAGE_SPACE_PRESSED); key_image(KEY_IMAGE_RIGHT_BUTTON_PRESSED); break;
    default: break;
  }
}

bool font_is_empty() {
  for (uint8_t b : font_8x14)
    if (b != 0) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: contact_sheet DIR\n");
    return 2;
  }
  Sheet sheet(argv[1]);
  bool ok = true;
  sheet.screen(intro_image, palette_standard);
  ok &= sheet.write("intro");
  sheet.screen(credits_image, palette_credits);
  ok &= sheet.write("credits");
  sheet.screen(menu_image, palette_menu);
  ok &= sheet.write("menu");
  sheet.screen(game_screen_image, palette_standard);
  ok &= sheet.write("game_screen");
  pcx_show(panel_lid_picture, 20000, 104, 292, 0);
  ok &= sheet.write("drawer_closed");
  pcx_show(key_panel_picture, 20000, 104, 292, 0);
  ok &= sheet.write("drawer_no_mouse");
  for (int move = 0; move <= 5; ++move) {
    demo_frame(move);
    ok &= sheet.write("demo_frame_" + std::to_string(move));
  }

  // The key images side by side on dark grey.
  gfx::setfillstyle(gfx::SOLID_FILL, 8);
  gfx::bar(0, 0, 639, 349);
  int x = 8, y = 8, row_height = 0;
  for (int k = 0; k < KEY_IMAGE_COUNT; ++k) {
    const KeyImagePlace& p = KEY_IMAGE_PLACES[k];
    if (x + p.width > 632) {
      x = 8;
      y += row_height + 8;
      row_height = 0;
    }
    gfx::putimage(x, y, key_images[k], gfx::COPY_PUT);
    x += p.width + 8;
    if (p.height > row_height) row_height = p.height;
  }
  ok &= sheet.write("key_images");

  if (!font_is_empty()) {
    gfx::setfillstyle(gfx::SOLID_FILL, 1);
    gfx::bar(0, 0, 639, 349);
    pc::EgaAdapter& a = sheet.machine().adapter();
    for (int ch = 0; ch < 256; ++ch) {
      const int gx = 8 + (ch % 32) * 19, gy = 8 + (ch / 32) * 20;
      for (int r = 0; r < FONT_HEIGHT; ++r)
        for (int b = 0; b < 8; ++b)
          if (font_8x14[ch * FONT_HEIGHT + r] & (0x80 >> b)) a.set_pixel(0, gx + b, gy + r, 15);
    }
    ok &= sheet.write("font");
  }
  return ok ? 0 : 1;
}
