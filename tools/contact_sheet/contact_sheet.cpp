// contact_sheet DIR: writes every stored picture as the player sees it, through the game's own
// decoders and palettes, as PNG files into DIR:
//   intro, credits, menu, game_screen      the full screens in their palettes
//   drawer_closed, drawer_no_mouse         the game screen with the drawer pictures
//   demo_frame_0 .. demo_frame_5           the open drawer with the key images of each move
//   key_images                             the ten key images on their own
//   font                                   the 8x14 font, if there is one
//   menu_sprites, intro_sprites            the menu and the opening with their sprites in place
//   sprites_N                              every stored sprite at 1:1 over four backgrounds
//   sprites_zoom_N                         every stored sprite four times enlarged, with its name
//   intro_sprites_K, menu_long_press, end_of_game_frames, drip   the sprites and the drip pictures
//                                          in their scenes (sprite_scenes.cpp)
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "display/font.h"
#include "display/palette.h"
#include "display/pictures.h"
#include "display/sprites.h"
#include "display/stored_key_images.h"
#include "display/stored_pictures.h"
#include "display/stored_sprites.h"
#include "display/text.h"
#include "hosts/host_headless.h"
#include "hosts/png/screen_png.h"
#include "machine/bios.h"
#include "machine/graphics_library.h"
#include "machine/machine.h"
#include "sprites/stored_sprite_sources.h"
#include "tools/contact_sheet/sprite_scenes.h"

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
    case 3:
      key_image(KEY_IMAGE_DOWN_PRESSED);
      key_image(KEY_IMAGE_LEFT_BUTTON_PRESSED);
      break;
    case 4: key_image(KEY_IMAGE_RIGHT_PRESSED); break;
    case 5:
      key_image(KEY_IMAGE_SPACE_PRESSED);
      key_image(KEY_IMAGE_RIGHT_BUTTON_PRESSED);
      break;
    default: break;
  }
}

// The pages of the sprite sheets: sprites placed left to right in rows, a new page when the rows
// are full. place(sprite, x, y) draws one; the page is written when full and at the end.
class SpriteSheetPages {
 public:
  SpriteSheetPages(Sheet& sheet, std::string name, int top, int bottom, int gap)
      : sheet_(sheet), name_(std::move(name)), top_(top), bottom_(bottom), gap_(gap), x_(gap), y_(top) {}

  // The place for a box of w x h; a full page is written first and new_page() prepares the next.
  void next(int w, int h, int& x, int& y, const std::function<void()>& new_page) {
    if (x_ + w > 640 - gap_) {
      x_ = gap_;
      y_ += row_height_ + gap_;
      row_height_ = 0;
    }
    if (y_ + h > bottom_ && (x_ > gap_ || y_ > top_)) {
      ok_ &= flush();
      new_page();
      x_ = gap_;
      y_ = top_;
      row_height_ = 0;
    }
    if (!started_) {
      new_page();
      started_ = true;
    }
    x = x_;
    y = y_;
    x_ += w + gap_;
    if (h > row_height_) row_height_ = h;
    used_ = true;
  }
  bool finish() { return used_ ? flush() && ok_ : ok_; }

 private:
  bool flush() {
    used_ = false;
    return sheet_.write(name_ + "_" + std::to_string(page_++));
  }
  Sheet& sheet_;
  std::string name_;
  int top_, bottom_, gap_;
  int x_, y_;
  int row_height_ = 0;
  int page_ = 0;
  bool started_ = false, used_ = false, ok_ = true;
};

// Every stored sprite at 1:1 in four bands of background: black, dark grey, light grey, blue.
bool sprites_over_backgrounds(Sheet& sheet) {
  constexpr uint8_t BANDS[4] = {0, 8, 7, 1};
  constexpr int BAND_HEIGHT = 350 / 4;
  auto new_page = [&] {
    for (int b = 0; b < 4; ++b) {
      gfx::setfillstyle(gfx::SOLID_FILL, BANDS[b]);
      gfx::bar(0, b * BAND_HEIGHT, 639, b == 3 ? 349 : (b + 1) * BAND_HEIGHT - 1);
    }
  };
  // Placed in the top band; the same place in the other bands.
  SpriteSheetPages pages(sheet, "sprites", 0, BAND_HEIGHT, 12);
  for (const SourceSprite& s : stored_sprite_sources) {
    int x = 0, y = 0;
    pages.next(s.width, s.height + 12, x, y, new_page);
    for (int b = 0; b < 4; ++b) {
      draw_sprite(static_cast<int16_t>(x), static_cast<int16_t>(b * BAND_HEIGHT + y + 6), s.sprite, 0);
    }
  }
  return pages.finish();
}

// Every stored sprite four times enlarged over a checkerboard that marks its transparent pixels,
// its name above it. The sprite is drawn by draw_sprite on page 1 over two colours; a pixel that
// keeps the background both times is transparent.
bool sprites_enlarged(Sheet& sheet) {
  constexpr int ZOOM = 4;
  constexpr int NAME_HEIGHT = 16;
  pc::EgaAdapter& a = sheet.machine().adapter();
  auto decode = [&](const SourceSprite& s, uint8_t under, std::vector<uint8_t>& out) {
    gfx::setactivepage(1);
    gfx::setfillstyle(gfx::SOLID_FILL, under);
    gfx::bar(0, 0, s.width + 7, s.height);
    gfx::setactivepage(0);
    draw_sprite(0, 0, s.sprite, 1);
    out.resize(static_cast<size_t>(s.width * s.height));
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        out[static_cast<size_t>(y * s.width + x)] = a.pixel(pc::GRAPHICS_PAGE1_OFFSET, x, y);
  };
  auto new_page = [] {
    gfx::setfillstyle(gfx::SOLID_FILL, 1);
    gfx::bar(0, 0, 639, 349);
  };
  SpriteSheetPages pages(sheet, "sprites_zoom", 0, 350, 8);
  std::vector<uint8_t> over_black, over_white;
  for (const SourceSprite& s : stored_sprite_sources) {
    decode(s, 0, over_black);
    decode(s, 15, over_white);
    // Byte-aligned, so that the name starts where the picture does.
    const int w = (s.width * ZOOM + 7) / 8 * 8;
    int x = 0, y = 0;
    pages.next(w, s.height * ZOOM + NAME_HEIGHT, x, y, new_page);
    x = (x + 7) / 8 * 8;
    draw_text_at(static_cast<int16_t>(x / 8), static_cast<int16_t>(y), s.name, 15, 0xFF, 0);
    for (int py = 0; py < s.height * ZOOM; ++py) {
      for (int px = 0; px < s.width * ZOOM; ++px) {
        const size_t i = static_cast<size_t>((py / ZOOM) * s.width + px / ZOOM);
        const bool clear = over_black[i] == 0 && over_white[i] == 15;
        const uint8_t c = clear ? (((px / ZOOM + py / ZOOM) & 1) ? 7 : 8) : over_black[i];
        a.set_pixel(0, x + px, y + NAME_HEIGHT + py, c);
      }
    }
  }
  return pages.finish();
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
  draw_sprite(8, 320, small_emblem, 0);
  ok &= sheet.write("intro_sprites");
  sheet.screen(credits_image, palette_credits);
  ok &= sheet.write("credits");
  sheet.screen(menu_image, palette_menu);
  ok &= sheet.write("menu");
  draw_sprite(8, 320, small_emblem, 0);
  ok &= sheet.write("menu_sprites");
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

  pc::bios_set_all_palette_registers(palette_standard);
  ok &= sprites_over_backgrounds(sheet);
  ok &= sprites_enlarged(sheet);
  ok &= draw_sprite_scenes(sheet.machine().adapter(), [&](const std::string& name) { return sheet.write(name); });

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
