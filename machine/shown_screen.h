// What the monitor shows, kept between presents, so that only the parts of the picture that
// changed are handed to the host: the bytes of the shown graphics page (or the text buffer),
// the palette, the mode, the CRT start and the text font.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "machine/ega_adapter.h"
#include "machine/host.h"

namespace pc {

class ShownScreen {
 public:
  // Compares the adapter's shown screen with the one taken last time and takes the new one.
  // The result lists rectangles of the picture outside which no pixel has changed; it is
  // empty when nothing has. A change of the palette counts where the changed colours occur.
  // Only the lines the adapter has seen written since the last time are compared.
  const std::vector<PictureRect>& take_changes(EgaAdapter& adapter, const uint8_t* text_font);

  // More rectangles than this are merged into one around them all.
  static constexpr size_t MAX_RECTS = 32;

 private:
  // Lines are compared in groups of GROUP_BYTES bytes (32 pixels): bit g of a line's mask says
  // that group g changed.
  static constexpr int GROUP_BYTES = 4;
  static constexpr int GROUPS = 80 / GROUP_BYTES;
  using LineMasks = std::array<uint32_t, SCREEN_HEIGHT>;

  uint32_t take_line(const EgaAdapter& adapter, int line);
  void add_palette_changes(uint16_t changed_colours, LineMasks& masks) const;
  void build_rects(const LineMasks& masks);
  void take_text(const EgaAdapter& adapter, bool all);

  bool valid_ = false;
  uint64_t written_epoch_ = 0;  // the adapter's epoch that the last take ended
  uint8_t mode_ = 0;
  uint16_t start_ = 0;
  std::array<uint8_t, 16> palette_{};
  const uint8_t* font_ = nullptr;
  // Graphics: plane p's bytes of line y at [p][y * 80]; text: the 4000 bytes of the buffer.
  std::array<std::array<uint8_t, GRAPHICS_PAGE_BYTES>, 4> bytes_{};
  std::vector<PictureRect> changes_;
};

}  // namespace pc
