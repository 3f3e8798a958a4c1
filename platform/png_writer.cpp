/*
 * Builds a whole PNG in memory, using zlib for compression and checksums, then writes it in one
 * go. write_png picks palette or RGB by the number of colours, lays out the scanlines, compresses
 * them into a single IDAT and frames each part with chunk. The file is opened last, so a
 * compression failure leaves an existing one untouched.
 */
#include "platform/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <map>
#include <vector>

namespace pc {

namespace {

// PNG stores integers with the high byte first: 320 becomes 00 00 01 40.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  const size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The checksum covers the type and the data but not the length, hence the 4 extra bytes; the
  // empty IEND is summed over its type alone.
  const auto crc = crc32(0, out.data() + type_at, static_cast<uInt>(data.size() + 4));
  put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool write_png(const std::string& path, const uint32_t* pixels, int width, int height) {
  std::map<uint32_t, uint8_t> index;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  for (size_t i = 0; i < count && index.size() <= 256; ++i) index.emplace(pixels[i] & 0xFFFFFF, 0);
  const bool indexed = index.size() <= 256;
  if (indexed) {
    uint8_t n = 0;
    // Slots follow the map's ascending colour order. The palette loop below walks the same map, so
    // entry n is the colour of slot n.
    for (auto& [colour, slot] : index) slot = n++;
  }

  std::vector<uint8_t> raw;
  // Each row has one extra filter byte: 320x200 indexed takes 64200 bytes.
  raw.reserve(count * (indexed ? 1 : 3) + static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] & 0xFFFFFF;
      if (indexed) {
        raw.push_back(index[p]);
      } else {
        raw.push_back(static_cast<uint8_t>(p >> 16));
        raw.push_back(static_cast<uint8_t>(p >> 8));
        raw.push_back(static_cast<uint8_t>(p));
      }
    }
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
  // compress2 has replaced the worst-case bound with the real length.
  packed.resize(packed_size);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(width));
  put32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, static_cast<uint8_t>(indexed ? 3 : 2), 0, 0, 0});
  chunk(png, "IHDR", header);
  if (indexed) {
    std::vector<uint8_t> palette;
    for (const auto& [colour, slot] : index) {
      palette.push_back(static_cast<uint8_t>(colour >> 16));
      palette.push_back(static_cast<uint8_t>(colour >> 8));
      palette.push_back(static_cast<uint8_t>(colour));
    }
    chunk(png, "PLTE", palette);
  }
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", {});

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // fclose comes first in the expression so that the file is closed even after a short write.
  return std::fclose(f) == 0 && ok;
}

}  // namespace pc
