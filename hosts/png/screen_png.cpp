/*
 * Converts between 32-bit pixel words and PNG files with libpng's simplified png_image interface.
 * Writing makes one pass that numbers the colours in the order they appear and, if there are too
 * many for a byte, starts over with plain RGB. Reading lets libpng convert any PNG to the same
 * word layout. The alpha byte is dropped on writing and kept on reading.
 */
#include "screen_png.h"

#include <png.h>

#include <cstring>
#include <unordered_map>

namespace pc {

bool write_png(const std::string& path, const uint32_t* pixels, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);

  // A colour map when the picture has few colours: a quarter of the size, and what tools
  // show as the picture's palette.
  std::unordered_map<uint32_t, uint8_t> index;
  std::vector<uint8_t> colour_map;
  std::vector<uint8_t> indexed(count);
  for (size_t i = 0; i < count && index.size() <= 256; ++i) {
    // Pixels that differ only in their top byte share one entry: 0xFFAA5500 and 0x00AA5500 both
    // become AA 55 00.
    const uint32_t rgb = pixels[i] & 0xFFFFFF;
    auto it = index.find(rgb);
    if (it == index.end()) {
      // Numbers 0 to 255 are taken. The extra entry brings the size to 257, which is what sends
      // the code below to the RGB branch.
      if (index.size() == 256) {
        index.emplace(rgb, 0);  // one too many: the picture is written as RGB
        break;
      }
      // The size before the insertion is the new number, so it matches the position of the three
      // bytes added to colour_map.
      it = index.emplace(rgb, static_cast<uint8_t>(index.size())).first;
      colour_map.insert(colour_map.end(),
                        {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)});
    }
    indexed[i] = it->second;
  }
  int ok = 0;
  if (index.size() <= 256) {
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(index.size());
    ok = png_image_write_to_file(&image, path.c_str(), 0, indexed.data(), width, colour_map.data());
  } else {
    std::vector<uint8_t> rgb(count * 3);
    for (size_t i = 0; i < count; ++i) {
      rgb[i * 3] = static_cast<uint8_t>(pixels[i] >> 16);
      rgb[i * 3 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
      rgb[i * 3 + 2] = static_cast<uint8_t>(pixels[i]);
    }
    image.format = PNG_FORMAT_RGB;
    ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr);
  }
  png_image_free(&image);
  return ok != 0;
}

bool read_png(const std::string& path, PngPicture& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_BGRA;  // as bytes B, G, R, A: one little-endian 0xAARRGGBB word
  // One word holds the four bytes of a pixel; the row stride of 0 below means rows without gaps.
  std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // out changes only once the whole picture has been read.
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels = std::move(pixels);
  return true;
}

}  // namespace pc
