/*
 * Models the EGA's memory and write logic. Port writes fill the registers, a CPU read loads the
 * latches from all four planes, and a CPU write combines its byte with those latches as the
 * registers direct, so a masked write needs a read of the same offset first. Pixel access goes
 * straight to the planes and leaves latches and registers alone. Changes to the planes are stamped
 * with the current epoch, which lets a reader ask which ranges may have changed.
 */
#include "machine/ega_adapter.h"

#include <array>
#include <cstring>

namespace pc {

namespace {

constexpr std::array<uint8_t, 256 * 14> make_placeholder_font() {
  std::array<uint8_t, 256 * 14> font{};
  // Glyphs outside this range, the space included, stay blank from the zeroed array. Rows 2 and 10
  // are the horizontal edges, rows 3 to 9 the two sides.
  for (int c = 0x21; c < 0x7F; ++c) {  // a hollow box for every printable character
    uint8_t* g = &font[static_cast<size_t>(c) * 14];
    g[2] = g[10] = 0x7C;
    for (int r = 3; r < 10; ++r) g[r] = 0x44;
  }
  return font;
}
constexpr std::array<uint8_t, 256 * 14> placeholder_font = make_placeholder_font();

uint8_t rotate_right(uint8_t v, unsigned n) {
  n &= 7;
  // The cast drops what the left shift pushes above bit 7: 81h rotated by 1 gives C0h.
  return n == 0 ? v : static_cast<uint8_t>((v >> n) | (v << (8 - n)));
}

// The graphics controller's logical function between data and latch.
uint8_t apply_function(uint8_t data, uint8_t latch, uint8_t rotate_register) {
  switch ((rotate_register >> 3) & 3) {
    case 1: return static_cast<uint8_t>(data & latch);
    case 2: return static_cast<uint8_t>(data | latch);
    case 3: return static_cast<uint8_t>(data ^ latch);
    default: return data;
  }
}

}  // namespace

EgaAdapter::EgaAdapter() : text_font_(placeholder_font.data()) { set_mode(VIDEO_MODE_TEXT); }

// Only the pointer is kept, so the caller's glyphs must stay alive while they are set.
void EgaAdapter::set_text_font(const uint8_t* font) { text_font_ = font != nullptr ? font : placeholder_font.data(); }

void EgaAdapter::note_written(uint16_t offset, uint32_t count) {
  if (count == 0) return;
  if (count >= PLANE_SIZE) {
    note_all_written();
    return;
  }
  const uint32_t first = offset >> WRITTEN_CHUNK_SHIFT;
  // The end is computed in 32 bits so that a range past 64 KiB wraps by the modulo below: offset
  // FFF8h with count 16 stamps chunk FFFh and then chunk 0.
  const uint32_t chunks = ((offset + count - 1) >> WRITTEN_CHUNK_SHIFT) - first + 1;
  for (uint32_t i = 0; i < chunks; ++i) written_at_[(first + i) % WRITTEN_CHUNKS] = epoch_;
}

// Stamps are compared with a strict "greater", since writes made during the epoch that ended carry
// its own number. Precision is a 16-byte chunk, so a neighbouring write can also give true.
bool EgaAdapter::written_since(uint64_t epoch, uint16_t offset, uint16_t count) const {
  if (all_written_at_ > epoch) return true;
  if (count == 0) return false;
  const uint32_t first = offset >> WRITTEN_CHUNK_SHIFT;
  const uint32_t chunks = ((offset + uint32_t{count} - 1) >> WRITTEN_CHUNK_SHIFT) - first + 1;
  for (uint32_t i = 0; i < chunks; ++i)
    if (written_at_[(first + i) % WRITTEN_CHUNKS] > epoch) return true;
  return false;
}

// Does not stamp the offset itself; write() has done so before calling.
void EgaAdapter::write_through_logic(uint16_t offset, uint8_t value) {
  const unsigned write_mode = regs_.mode & 3;
  if (write_mode == 2 && (regs_.data_rotate & 0x18) == 0) {
    // How text is drawn: each enabled plane takes its bit of the colour where the bit mask is
    // set and keeps its latch elsewhere.
    const uint8_t mask = regs_.bit_mask;
    for (size_t p = 0; p < 4; ++p) {
      if ((regs_.map_mask & (1u << p)) == 0) continue;
      // With mask 18h and latch 81h, a set colour bit stores 99h and a clear one stores 81h.
      const uint8_t colour = (value & (1u << p)) ? mask : 0;
      planes_[p][offset] = static_cast<uint8_t>(colour | (latch(static_cast<int>(p)) & ~mask));
    }
    return;
  }
  for (size_t p = 0; p < 4; ++p) {
    if ((regs_.map_mask & (1u << p)) == 0) continue;
    uint8_t result = 0;
    switch (write_mode) {
      case 1: result = latch(static_cast<int>(p)); break;
      case 2: {
        const uint8_t data = (value & (1u << p)) ? 0xFF : 0x00;
        const uint8_t f = apply_function(data, latch(static_cast<int>(p)), regs_.data_rotate);
        result = static_cast<uint8_t>((f & regs_.bit_mask) | (latch(static_cast<int>(p)) & ~regs_.bit_mask));
        break;
      }
      default: {  // mode 0 (mode 3 is a VGA addition; treated as mode 0)
        uint8_t data = rotate_right(value, regs_.data_rotate & 7);
        // Set/reset replaces the rotated CPU byte for this plane, but the logical function and the
        // bit mask still apply to it.
        if (regs_.enable_set_reset & (1u << p)) data = (regs_.set_reset & (1u << p)) ? 0xFF : 0x00;
        const uint8_t f = apply_function(data, latch(static_cast<int>(p)), regs_.data_rotate);
        result = static_cast<uint8_t>((f & regs_.bit_mask) | (latch(static_cast<int>(p)) & ~regs_.bit_mask));
        break;
      }
    }
    planes_[p][offset] = result;
  }
}

void EgaAdapter::copy_through_latches(uint16_t from, uint16_t to, uint16_t count, bool backwards) {
  if (count == 0) return;
  const uint32_t f = from;
  const uint32_t t = to;
  const uint32_t n = count;
  const bool apart = f + n <= t || t + n <= f;  // the write never lands on a byte still to be read
  const bool unwrapped = f + n <= PLANE_SIZE && t + n <= PLANE_SIZE;
  // memcpy needs ranges that neither overlap nor wrap; all other cases take the byte loops below,
  // where the 16-bit casts wrap the offsets.
  if ((regs_.mode & 3) == 1 && apart && unwrapped) {
    // Write mode 1 stores the latches, which hold what was just read: each enabled plane is
    // copied as it is, and the latches end up holding the last byte read.
    note_written(to, n);
    for (size_t p = 0; p < 4; ++p) {
      if (regs_.map_mask & (1u << p)) std::memcpy(planes_[p].data() + t, planes_[p].data() + f, n);
    }
    // Run after the copy only to load the latches; as the ranges are apart, the source byte is
    // unchanged. Going backwards, the last byte read is the first of the range.
    read(static_cast<uint16_t>(backwards ? f : f + n - 1));
    return;
  }
  // With overlapping ranges the direction decides whether source bytes are overwritten before they
  // are read, so it must be kept.
  if (backwards) {
    for (uint32_t i = n; i-- > 0;) {
      read(static_cast<uint16_t>(f + i));
      write(static_cast<uint16_t>(t + i), 0);
    }
  } else {
    for (uint32_t i = 0; i < n; ++i) {
      read(static_cast<uint16_t>(f + i));
      write(static_cast<uint16_t>(t + i), 0);
    }
  }
}

void EgaAdapter::port_out(uint16_t port, uint8_t value) {
  // Registers are reached in two steps: an index port selects one, then the data port next to it
  // stores the value. Unlisted indexes and ports are ignored.
  switch (port) {
    case 0x3C4: regs_.seq_index = value; break;
    case 0x3C5:
      if (regs_.seq_index == 2) regs_.map_mask = value & 0x0F;
      break;
    case 0x3CE: regs_.gc_index = value; break;
    case 0x3CF:
      switch (regs_.gc_index) {
        case 0: regs_.set_reset = value & 0x0F; break;
        case 1: regs_.enable_set_reset = value & 0x0F; break;
        case 3: regs_.data_rotate = value & 0x1F; break;
        case 4: regs_.read_map_select = value & 3; break;
        case 5: regs_.mode = value; break;
        case 8: regs_.bit_mask = value; break;
        default: break;
      }
      break;
    case 0x3D4: regs_.crtc_index = value; break;
    case 0x3D5:
      // Each write replaces one half of the address and keeps the other, so between the two writes
      // it mixes old and new.
      if (regs_.crtc_index == 0x0C) start_address_ = static_cast<uint16_t>((start_address_ & 0x00FF) | (value << 8));
      if (regs_.crtc_index == 0x0D) start_address_ = static_cast<uint16_t>((start_address_ & 0xFF00) | value);
      break;
    default: break;
  }
}

uint8_t EgaAdapter::port_in(uint16_t port) const {
  switch (port) {
    case 0x3C4: return regs_.seq_index;
    case 0x3CE: return regs_.gc_index;
    case 0x3D4: return regs_.crtc_index;
    default: return 0xFF;  // the EGA's registers are write-only
  }
}

void EgaAdapter::set_mode(uint8_t mode) {
  mode_ = mode;
  // The defaults enable all four planes with a full bit mask in write mode 0, so a plain write
  // stores its byte in each plane.
  regs_ = Registers{};
  latches_ = 0;
  start_address_ = 0;
  for (size_t p = 0; p < 16; ++p) palette_[p] = POWER_ON_PALETTE[p];
  border_ = POWER_ON_PALETTE[16];
  if (mode == VIDEO_MODE_TEXT) {
    // Cells become spaces with attribute 07h. The planes keep their contents in this mode.
    for (size_t i = 0; i < text_.size(); i += 2) {
      text_[i] = 0x20;
      text_[i + 1] = 0x07;
    }
  } else {
    note_all_written();
    for (auto& plane : planes_) plane.fill(0);
  }
}

uint8_t EgaAdapter::pixel(uint16_t page_base, int x, int y) const {
  // For page 8000h, x 10 and y 2 this is 8000h + 160 + 1 = 80A1h, and the pixel is bit 5, as bit 7
  // is the leftmost.
  const auto offset = static_cast<uint16_t>(page_base + y * 80 + x / 8);
  const unsigned bit = 7u - static_cast<unsigned>(x & 7);
  uint8_t c = 0;
  for (size_t p = 0; p < 4; ++p) c = static_cast<uint8_t>(c | (((planes_[p][offset] >> bit) & 1u) << p));
  return c;
}

void EgaAdapter::set_pixel(uint16_t page_base, int x, int y, uint8_t colour) {
  const auto offset = static_cast<uint16_t>(page_base + y * 80 + x / 8);
  const auto mask = static_cast<uint8_t>(0x80u >> (x & 7));
  note_written(offset);
  // All four planes are updated whatever the map mask says, so the old colour is fully replaced
  // while the other seven pixels of the byte stay.
  for (size_t p = 0; p < 4; ++p) {
    if (colour & (1u << p)) planes_[p][offset] |= mask;
    else planes_[p][offset] = static_cast<uint8_t>(planes_[p][offset] & ~mask);
  }
}

}  // namespace pc
