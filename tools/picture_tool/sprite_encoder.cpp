#include "sprite_encoder.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {

constexpr uint8_t CODE_SKIP = 0x10;
constexpr uint8_t CODE_RUN = 0x80;  // plus the run's length
constexpr int LONGEST_SKIP = 255;
constexpr int LONGEST_RUN = 127;

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// libpng reports errors by longjmp; the message is kept for the caller.
void on_png_error(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}
void on_png_warning(png_structp, png_const_charp) {}

// The palette indexes of a PNG with the alpha of each entry (255 where tRNS says nothing).
struct RawIndexes {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  int palette_size = 0;
  std::vector<uint8_t> alpha;
};

bool read_raw_indexes(const std::string& path, RawIndexes& raw, std::string& error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = path + ": cannot open";
    return false;
  }
  uint8_t signature[8] = {};
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    error = path + ": not a PNG file";
    return false;
  }
  std::string png_message;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &png_message, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = path + ": out of memory";
    return false;
  }
  // Nothing with a destructor may be created between setjmp and a longjmp from libpng.
  std::vector<png_bytep> row_pointers;
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file.get());
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    png_colorp palette = nullptr;
    int palette_size = 0;
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
        png_get_PLTE(png, info, &palette, &palette_size) != PNG_INFO_PLTE) {
      error = path + ": not an indexed (palette) PNG; paint it with EGA colour numbers 0-15 as indexes";
    } else if (width == 0 || height == 0 || width > SPRITE_MAX_SIDE || height > SPRITE_MAX_SIDE) {
      error = path + ": is " + std::to_string(width) + "x" + std::to_string(height) + ", a sprite is 1x1 to 255x255";
    } else {
      raw.palette_size = palette_size;
      raw.alpha.assign(static_cast<size_t>(palette_size), 255);
      png_bytep trans = nullptr;
      int trans_count = 0;
      if (png_get_tRNS(png, info, &trans, &trans_count, nullptr) == PNG_INFO_tRNS) {
        for (int i = 0; i < trans_count && i < palette_size; ++i) raw.alpha[static_cast<size_t>(i)] = trans[i];
      }
      if (png_get_bit_depth(png, info) < 8) png_set_packing(png);  // one byte per pixel, the index itself
      if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
      png_read_update_info(png, info);
      raw.width = static_cast<int>(width);
      raw.height = static_cast<int>(height);
      raw.pixels.assign(static_cast<size_t>(width) * height, 0);
      row_pointers.resize(height);
      for (png_uint_32 y = 0; y < height; ++y) row_pointers[y] = raw.pixels.data() + static_cast<size_t>(y) * width;
      png_read_image(png, row_pointers.data());
      ok = true;
    }
  } else {
    error = path + ": " + png_message;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

void put_skip(std::vector<uint8_t>& out, int length) {
  for (; length > 0; length -= LONGEST_SKIP) {
    out.push_back(CODE_SKIP);
    out.push_back(static_cast<uint8_t>(length < LONGEST_SKIP ? length : LONGEST_SKIP));
  }
}

void put_run(std::vector<uint8_t>& out, int length, uint8_t colour) {
  for (; length > 0; length -= LONGEST_RUN) {
    const int part = length < LONGEST_RUN ? length : LONGEST_RUN;
    if (part == 1) {
      out.push_back(colour);  // a lone pixel: one byte instead of two
    } else {
      out.push_back(static_cast<uint8_t>(CODE_RUN + part));
      out.push_back(colour);
    }
  }
}

}  // namespace

bool read_sprite_png(const std::string& path, IndexedPicture& sprite, std::string& error) {
  RawIndexes raw;
  if (!read_raw_indexes(path, raw, error)) return false;
  for (int i = 0; i < 16 && i < raw.palette_size; ++i) {
    if (raw.alpha[static_cast<size_t>(i)] != 255) {
      error = path + ": palette index " + std::to_string(i) +
              " is an EGA colour and must be opaque; mark transparent pixels with index 16, transparent in tRNS";
      return false;
    }
  }
  sprite.width = raw.width;
  sprite.height = raw.height;
  sprite.pixels.resize(raw.pixels.size());
  for (size_t i = 0; i < raw.pixels.size(); ++i) {
    const uint8_t index = raw.pixels[i];
    const std::string where = "pixel (" + std::to_string(i % static_cast<size_t>(raw.width)) + "," +
                              std::to_string(i / static_cast<size_t>(raw.width)) + ")";
    if (index >= raw.palette_size) {
      error = path + ": " + where + " has index " + std::to_string(index) + ", beyond the palette";
      return false;
    }
    if (index >= 16 && raw.alpha[index] != 0) {
      error = path + ": " + where + " has index " + std::to_string(index) +
              ", which is not fully transparent; only indexes 0-15 are colours";
      return false;
    }
    sprite.pixels[i] = index < 16 ? index : SPRITE_TRANSPARENT;
  }
  return true;
}

std::vector<uint8_t> encode_sprite(const IndexedPicture& sprite) {
  std::vector<uint8_t> out = {static_cast<uint8_t>(sprite.height), static_cast<uint8_t>(sprite.width)};
  for (int x = 0; x < sprite.width; ++x) {
    for (int y = 0; y < sprite.height;) {
      const uint8_t value = sprite.at(x, y);
      int end = y + 1;
      while (end < sprite.height && sprite.at(x, end) == value) ++end;
      if (value == SPRITE_TRANSPARENT) {
        put_skip(out, end - y);
      } else {
        put_run(out, end - y, value);
      }
      y = end;
    }
  }
  return out;
}
