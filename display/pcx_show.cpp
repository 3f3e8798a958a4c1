// The PCX display routine: mode selection, the checks before drawing and the planar decoder.
//
// Unlike the routine it re-creates, it trusts nothing in the file: it never reads past `size`
// bytes and never writes outside the mode's page, whatever the header or the data say.
#include <algorithm>

#include "display/pictures.h"
#include "machine/bios.h"
#include "machine/ports.h"

PcxState pcx;

namespace {

constexpr int16_t HERCULES_MODE = 9;

uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Header fields the decoder uses.
struct PcxHeader {
  uint8_t bits_per_pixel;
  int32_t width;
  int32_t height;
  uint8_t planes;
  uint16_t bytes_per_plane_line;
};

PcxHeader read_header(const uint8_t* buffer) {
  PcxHeader h{};
  h.bits_per_pixel = buffer[3];
  h.width = int32_t{read16(buffer + 8)} - int32_t{read16(buffer + 4)} + 1;
  h.height = int32_t{read16(buffer + 10)} - int32_t{read16(buffer + 6)} + 1;
  h.planes = buffer[65];
  h.bytes_per_plane_line = read16(buffer + 66);
  return h;
}

// Writes the decoded bytes of a picture line by line into one page.
class PlanarWriter {
 public:
  PlanarWriter(uint32_t dest, uint16_t screen_line_bytes, int32_t last_byte, uint8_t partial_mask, const PcxHeader& h,
               int32_t lines)
      : dest_(dest),
        screen_line_bytes_(screen_line_bytes),
        last_byte_(last_byte),
        partial_mask_(partial_mask),
        planes_(h.planes),
        bytes_per_plane_line_(h.bytes_per_plane_line),
        lines_left_(lines) {
    pc::seq_out(pc::SEQ_MAP_MASK, plane_mask());
  }

  bool complete() const { return lines_left_ == 0; }

  void put(uint8_t value) {
    const uint32_t address = dest_ + index_;
    if (index_ <= last_byte_ && address <= 0xFFFF) {
      const auto offset = static_cast<uint16_t>(address);
      if (index_ == last_byte_ && partial_mask_ != 0) {
        // Only the picture's own pixels of the last byte change: the latches keep the rest.
        pc::gc_out(pc::GC_BIT_MASK, partial_mask_);
        pc::vram_read(offset);
        pc::vram_write(offset, value);
        pc::gc_out(pc::GC_BIT_MASK, 0xFF);
      } else {
        pc::vram_write(offset, value);
      }
    }
    if (++index_ < bytes_per_plane_line_) return;
    index_ = 0;
    if (++plane_ == planes_) {
      plane_ = 0;
      dest_ += screen_line_bytes_;
      --lines_left_;
    }
    pc::seq_out(pc::SEQ_MAP_MASK, plane_mask());
  }

 private:
  // A one-plane picture goes into all four planes at once (colours 0 and 15).
  uint8_t plane_mask() const { return static_cast<uint8_t>(planes_ == 1 ? 0x0F : 1 << plane_); }

  uint32_t dest_;
  uint16_t screen_line_bytes_;
  int32_t last_byte_;
  uint8_t partial_mask_;
  uint8_t planes_;
  uint16_t bytes_per_plane_line_;
  int32_t lines_left_;
  int32_t index_ = 0;
  uint8_t plane_ = 0;
};

int16_t decode_planar(const PcxModeRecord& mode, const uint8_t* buffer, uint16_t size, int16_t x, int16_t y,
                      uint8_t page) {
  if (size < PCX_HEADER_SIZE) return PCX_ERR_DATA_END;
  const PcxHeader h = read_header(buffer);
  // A header this decoder cannot follow is not taken for a picture.
  if (h.bits_per_pixel == 0 || h.planes == 0 || h.planes > 4 || h.bytes_per_plane_line == 0) return PCX_ERR_NOT_PCX;

  // Cut at the right and bottom edges; a picture placed off the page shows nothing.
  const int32_t width = std::min<int32_t>(h.width, int32_t{mode.width} - x);
  const int32_t height = std::min<int32_t>(h.height, int32_t{mode.height} - y);
  if (x < 0 || y < 0 || width <= 0 || height <= 0) return PCX_OK;

  const auto screen_line_bytes = static_cast<uint16_t>(mode.width / 8);
  const int32_t bits = width * h.bits_per_pixel;
  int32_t last_byte = bits % 8 != 0 ? bits / 8 : bits / 8 - 1;
  auto partial_mask = static_cast<uint8_t>(bits % 8 != 0 ? 0xFF00 >> (bits % 8) : 0);
  // Never past the end of the screen line, even when the bits per pixel say otherwise.
  const int32_t room = screen_line_bytes - x / 8;
  if (last_byte >= room) {
    last_byte = room - 1;
    partial_mask = 0;
  }
  const uint32_t dest = (page == 0 ? 0u : uint32_t{mode.page_distance}) + static_cast<uint32_t>(x / 8) +
                        static_cast<uint32_t>(y) * screen_line_bytes;

  pc::gc_out(pc::GC_MODE, 0);
  pc::gc_out(pc::GC_BIT_MASK, 0xFF);
  PlanarWriter writer(dest, screen_line_bytes, last_byte, partial_mask, h, height);
  int16_t result = PCX_ERR_DATA_END;
  uint32_t pos = PCX_HEADER_SIZE;
  while (pos < size) {
    const uint8_t code = buffer[pos++];
    uint32_t count = 1;
    uint8_t value = code;
    if (code >= 0xC0) {
      if (pos >= size) break;
      count = code - 0xC0u;  // a count of 0 draws nothing
      value = buffer[pos++];
    }
    for (; count > 0 && !writer.complete(); --count) writer.put(value);
    if (writer.complete()) {
      result = PCX_OK;
      break;
    }
  }
  pc::seq_out(pc::SEQ_MAP_MASK, 0xFF);
  return result;
}

// The families this program never selects.
int16_t decode_unsupported(const PcxModeRecord&, const uint8_t*, uint16_t, int16_t, int16_t, uint8_t) {
  return PCX_ERR_VIDEO_MODE;
}

void fill_decoders() {
  for (PcxModeRecord& record : pcx.mode_table) {
    record.decoder = record.family == PCX_FAMILY_PLANAR ? decode_planar : decode_unsupported;
  }
  pcx.decoders_filled = true;
}

}  // namespace

int16_t pcx_select_mode(int16_t mode) {
  if (mode < 0 || mode >= PCX_MODE_COUNT) return PCX_ERR_NO_MODE;
  pcx.current_mode = mode;
  return PCX_OK;
}

int16_t pcx_show(const uint8_t* buffer, uint16_t size, int16_t x, int16_t y, uint8_t page) {
  if (!pcx.decoders_filled) fill_decoders();
  if (buffer == nullptr || size == 0) return PCX_ERR_DATA_END;
  if (buffer[0] != 0x0A) return PCX_ERR_NOT_PCX;
  if (pcx.current_mode < 0 || pcx.current_mode >= PCX_MODE_COUNT) return PCX_ERR_NO_MODE;
  const PcxModeRecord& mode = pcx.mode_table[pcx.current_mode];
  if (mode.mode_number != pcx.current_mode) return PCX_ERR_MODE_TABLE;
  if (pcx.video_mode_check != 0 && pcx.current_mode != HERCULES_MODE &&
      pc::bios_get_video_mode() != mode.video_bios_mode) {
    return PCX_ERR_VIDEO_MODE;
  }
  if (mode.decoder == nullptr) return PCX_ERR_MODE_TABLE;
  return mode.decoder(mode, buffer, size, x, y, page);
}
