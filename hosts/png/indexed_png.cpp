/*
 * Reads and writes palette and RGBA PNG files through libpng. A read goes through
 * read_palette_indexes, which checks the file and unpacks it to one index per byte;
 * read_indexed_png then refuses indexes above 15. Both writers go through write_png and differ in
 * the header they describe and the row length they pass. libpng errors come back by longjmp to the
 * setjmp of the running call, with the message in a string that call owns, and leave as false plus
 * a text that starts with the path.
 */
#include "indexed_png.h"

#include <png.h>

#include <cstdio>
#include <memory>

// The row is the colour number. Entry 6 halves its green (AA 55 00), which makes it brown instead
// of dark yellow.
const uint8_t STANDARD_EGA_RGB[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};

namespace {

// unique_ptr calls this for a non-null pointer only, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// libpng reports errors by longjmp; the message is kept here for the caller.
void on_png_error(png_structp png, png_const_charp message) {
  // The error pointer is the png_message string given when the struct was created, so that string
  // must outlive the struct.
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  *error = message;
  // libpng requires that an error handler does not return.
  png_longjmp(png, 1);
}
// An empty handler keeps warnings off stderr, where libpng's default one prints them.
void on_png_warning(png_structp, png_const_charp) {}

}  // namespace

bool read_palette_indexes(const std::string& path, int max_side, const std::string& size_rule, PaletteIndexes& raw,
                          std::string& error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = path + ": cannot open";
    return false;
  }
  // These eight bytes are consumed here, so libpng has to be told of them below
  // (png_set_sig_bytes) or it would look for the signature again.
  uint8_t signature[8] = {};
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    error = path + ": not a PNG file";
    return false;
  }
  std::string png_message;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &png_message, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // info is null when either struct could not be made; the destroy call accepts a null png.
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = path + ": out of memory";
    return false;
  }
  // Nothing with a destructor may be created between setjmp and a longjmp from libpng.
  std::vector<png_bytep> row_pointers;
  // Volatile, because a plain local changed after setjmp has no defined value once longjmp has
  // returned there.
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file.get());
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    png_colorp palette = nullptr;
    int palette_size = 0;
    // The size is checked before any pixel memory is taken. The limit itself is allowed: with
    // max_side 4096 a side of 4096 passes and 4097 does not.
    const auto side = static_cast<png_uint_32>(max_side);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
        png_get_PLTE(png, info, &palette, &palette_size) != PNG_INFO_PLTE) {
      error = path + ": not an indexed (palette) PNG; paint it with EGA colour numbers 0-15 as indexes";
    } else if (width == 0 || height == 0 || width > side || height > side) {
      error = path + ": is " + std::to_string(width) + "x" + std::to_string(height) + ", " + size_rule;
    } else {
      raw.palette_size = palette_size;
      // tRNS may cover only the first entries. With 16 colours and a trans_count of 1, entry 0
      // takes its alpha from the file and entries 1 to 15 stay 255.
      raw.alpha.assign(static_cast<size_t>(palette_size), 255);
      png_bytep trans = nullptr;
      int trans_count = 0;
      if (png_get_tRNS(png, info, &trans, &trans_count, nullptr) == PNG_INFO_tRNS) {
        for (int i = 0; i < trans_count && i < palette_size; ++i) raw.alpha[static_cast<size_t>(i)] = trans[i];
      }
      if (png_get_bit_depth(png, info) < 8) png_set_packing(png);  // one byte per pixel, the index itself
      if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
      // Packing and interlace handling must be requested before this call, which applies them to
      // the row layout. The row pointers below, width bytes apart, rely on one byte per pixel.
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
    // raw may be partly filled by now, so a caller may use it only after true.
    error = path + ": " + png_message;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

bool read_indexed_png(const std::string& path, IndexedPicture& picture, std::string& error) {
  PaletteIndexes raw;
  if (!read_palette_indexes(path, 4096, "too large for a picture", raw, error)) return false;
  for (size_t i = 0; i < raw.pixels.size(); ++i) {
    if (raw.pixels[i] > 15) {
      const size_t w = static_cast<size_t>(raw.width);
      // The index is turned back into a position: at width 320, i = 645 is pixel (5,2). The width
      // is not 0 here, since the reader refuses that.
      error = path + ": pixel (" + std::to_string(i % w) + "," + std::to_string(i / w) + ") has index " +
              std::to_string(raw.pixels[i]) + "; only EGA colour numbers 0-15 are allowed";
      return false;
    }
  }
  // The picture is touched only after all checks, so a failed read leaves it as it was.
  picture.width = raw.width;
  picture.height = raw.height;
  picture.pixels = std::move(raw.pixels);
  return true;
}

namespace {

// Writes one PNG: `describe` sets the header (and palette), then every row of `pixels`,
// `row_bytes` apart, is written.
template <typename Describe>
bool write_png(const std::string& path, int height, const uint8_t* pixels, size_t row_bytes, Describe describe,
               std::string& error) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = path + ": cannot create";
    return false;
  }
  std::string png_message;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &png_message, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = path + ": out of memory";
    return false;
  }
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file.get());
    describe(png, info);
    png_write_info(png, info);
    // row_bytes must match the header that describe set: width for 8-bit indexes, width x 4 for
    // RGBA.
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * row_bytes);
    png_write_end(png, nullptr);
    ok = true;
  } else {
    error = path + ": " + png_message;
  }
  png_destroy_write_struct(&png, &info);
  // FileCloser drops the result of fclose, so buffered bytes are flushed here, where a full disk
  // can still be reported.
  if (ok && std::fflush(file.get()) != 0) {
    error = path + ": cannot write";
    return false;
  }
  return ok;
}

}  // namespace

bool write_indexed_png(const std::string& path, const IndexedPicture& picture, const uint8_t (&palette_rgb)[16][3],
                       std::string& error) {
  return write_png(
      path, picture.height, picture.pixels.data(), static_cast<size_t>(picture.width),
      [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_color colours[16];
        for (int i = 0; i < 16; ++i) colours[i] = {palette_rgb[i][0], palette_rgb[i][1], palette_rgb[i][2]};
        // libpng copies the palette, so the local array may go when the lambda returns.
        png_set_PLTE(png, info, colours, 16);
      },
      error);
}

bool write_rgba_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                    std::string& error) {
  // The signs are tested first, as a negative side would turn into a huge size_t. A 2x3 picture
  // needs exactly 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = path + ": the pixels do not match the size";
    return false;
  }
  return write_png(
      path, height, rgba.data(), static_cast<size_t>(width) * 4,
      [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      },
      error);
}
