// The EGA adapter: four 64 KiB bit planes behind the latches and write logic, the sequencer,
// graphics controller and CRT controller registers the game programs, the attribute
// controller's palette, and the colour text buffer of mode 3.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace pc {

inline constexpr uint32_t PLANE_SIZE = 0x10000;
inline constexpr uint16_t GRAPHICS_PAGE_BYTES = 28000;  // 80 bytes x 350 lines
inline constexpr uint16_t GRAPHICS_PAGE1_OFFSET = 0x8000;
inline constexpr uint8_t VIDEO_MODE_TEXT = 0x03;
inline constexpr uint8_t VIDEO_MODE_EGA_HIGH = 0x10;

// The power-on palette of the 350-line modes, registers 0-15 then the border.
inline constexpr std::array<uint8_t, 17> POWER_ON_PALETTE = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
                                                             0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};

class EgaAdapter {
 public:
  EgaAdapter();

  // CPU access to the A000h window. Inline: the game moves whole pages a byte at a time.
  uint8_t read(uint16_t offset) {
    latches_ = static_cast<uint32_t>(planes_[0][offset]) | static_cast<uint32_t>(planes_[1][offset]) << 8 |
               static_cast<uint32_t>(planes_[2][offset]) << 16 | static_cast<uint32_t>(planes_[3][offset]) << 24;
    // Read mode 1 (colour compare) is never used by the program; read mode 0 returns one plane.
    return static_cast<uint8_t>(latches_ >> (8 * (regs_.read_map_select & 3)));
  }
  void write(uint16_t offset, uint8_t value) {
    note_written(offset);
    const uint32_t l = latches_;
    if ((regs_.mode & 3) == 1 && regs_.map_mask == 0x0F) {  // the latch copy of whole pages
      planes_[0][offset] = static_cast<uint8_t>(l);
      planes_[1][offset] = static_cast<uint8_t>(l >> 8);
      planes_[2][offset] = static_cast<uint8_t>(l >> 16);
      planes_[3][offset] = static_cast<uint8_t>(l >> 24);
      return;
    }
    if ((regs_.mode & 3) == 0 && regs_.enable_set_reset == 0 && regs_.data_rotate == 0 && regs_.bit_mask == 0xFF) {
      // The byte itself into each enabled plane: how blocks and text are drawn, a plane at a time.
      for (size_t p = 0; p < 4; ++p)
        if (regs_.map_mask & (1u << p)) planes_[p][offset] = value;
      return;
    }
    write_through_logic(offset, value);
  }

  // `count` bytes moved through the latches: a read of `from + i` and then a write of 0 to
  // `to + i` for each i in turn (i going down from count - 1 when `backwards`), as the game's
  // page copies do. The same result as those reads and writes for every register state; plain
  // copies of the enabled planes where the write mode stores the latches.
  void copy_through_latches(uint16_t from, uint16_t to, uint16_t count, bool backwards = false);

  // Register ports 3C4h/3C5h, 3CEh/3CFh, 3D4h/3D5h.
  void port_out(uint16_t port, uint8_t value);
  uint8_t port_in(uint16_t port) const;

  // Mode set as the video BIOS does it: memory cleared, registers and palette to defaults.
  void set_mode(uint8_t mode);
  uint8_t mode() const { return mode_; }

  uint16_t start_address() const { return start_address_; }
  void set_start_address(uint16_t a) { start_address_ = a; }
  std::array<uint8_t, 16>& palette() { return palette_; }
  const std::array<uint8_t, 16>& palette() const { return palette_; }
  uint8_t border() const { return border_; }
  void set_border(uint8_t b) { border_ = b; }

  // Direct views for the graphics library, the frame renderer and tests. They bypass the
  // registers and leave them alone. A writable view counts as a write of the whole memory;
  // `plane_bytes` counts only the `count` bytes from `offset` it is asked for.
  uint8_t* plane(int p) {
    note_all_written();
    return planes_[static_cast<size_t>(p)].data();
  }
  const uint8_t* plane(int p) const { return planes_[static_cast<size_t>(p)].data(); }
  uint8_t* plane_bytes(int p, uint16_t offset, uint16_t count) {
    note_written(offset, count);
    return planes_[static_cast<size_t>(p)].data();
  }

  // Which display memory was written since a moment, so that a reader of the shown page
  // compares only what may have changed. `begin_written_epoch` starts a new epoch and returns
  // the one that ends; `written_since(epoch, ...)` is true when some byte of the range (which
  // wraps at 64 KiB) was written after that epoch was begun, or may have been. The text buffer
  // is not tracked.
  uint64_t begin_written_epoch() { return epoch_++; }
  bool written_since(uint64_t epoch, uint16_t offset, uint16_t count) const;
  uint8_t pixel(uint16_t page_base, int x, int y) const;
  void set_pixel(uint16_t page_base, int x, int y, uint8_t colour);
  uint8_t* text() { return text_.data(); }
  const uint8_t* text() const { return text_.data(); }

  // Register state, readable for tests of the drawing contract.
  struct Registers {
    uint8_t seq_index = 0;
    uint8_t map_mask = 0x0F;
    uint8_t gc_index = 0;
    uint8_t set_reset = 0;
    uint8_t enable_set_reset = 0;
    uint8_t data_rotate = 0;  // bits 0-2 rotate count, bits 3-4 function
    uint8_t read_map_select = 0;
    uint8_t mode = 0;  // bits 0-1 write mode, bit 3 read mode
    uint8_t bit_mask = 0xFF;
    uint8_t crtc_index = 0;
  };
  const Registers& registers() const { return regs_; }
  uint8_t latch(int p) const { return static_cast<uint8_t>(latches_ >> (8 * p)); }

  // The font the text mode draws with: 256 glyphs of 14 rows (the card keeps it in plane 2).
  // Until the program loads its own, a plain built-in placeholder; nullptr puts that back.
  const uint8_t* text_font() const { return text_font_; }
  void set_text_font(const uint8_t* font);

 private:
  // Display memory is stamped with the epoch of its last write in chunks of this many bytes.
  static constexpr unsigned WRITTEN_CHUNK_SHIFT = 4;
  static constexpr size_t WRITTEN_CHUNKS = PLANE_SIZE >> WRITTEN_CHUNK_SHIFT;

  void write_through_logic(uint16_t offset, uint8_t value);
  void note_written(uint16_t offset) { written_at_[offset >> WRITTEN_CHUNK_SHIFT] = epoch_; }
  void note_written(uint16_t offset, uint32_t count);
  void note_all_written() { all_written_at_ = epoch_; }

  std::array<std::array<uint8_t, PLANE_SIZE>, 4> planes_{};
  uint32_t latches_ = 0;  // plane p's latch in bits 8p..8p+7
  std::array<uint8_t, 4000> text_{};
  Registers regs_{};
  std::array<uint8_t, 16> palette_{};
  uint8_t border_ = 0;
  uint16_t start_address_ = 0;
  uint8_t mode_ = VIDEO_MODE_TEXT;
  const uint8_t* text_font_;
  uint64_t epoch_ = 1;
  uint64_t all_written_at_ = 0;
  std::array<uint64_t, WRITTEN_CHUNKS> written_at_{};
};

}  // namespace pc
