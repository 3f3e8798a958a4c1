// The two-page screen model: page 0 shown, page 1 hidden, copies through the adapter's latches,
// page and rectangle stores, and the wait for vertical retrace.
#pragma once
#include <cstdint>

inline constexpr uint16_t PAGE_PLANE_BYTES = 28000;
inline constexpr uint16_t PAGE1_OFFSET = 0x8000;
inline constexpr int BYTES_PER_LINE = 80;

struct DisplayState {
  // Page for the program's own block, text and box drawing: 0 or 1.
  int16_t draw_page = 0;
};
extern DisplayState display;

// Offset of a page in every plane: 0 for page 0, 8000h for any other value.
inline uint16_t page_base(uint8_t page) { return page == 0 ? 0 : PAGE1_OFFSET; }

void copy_page_0_to_1();
void copy_page_1_to_0();
void copy_rect_0_to_1(int16_t x, int16_t y, int16_t w, int16_t h);
void copy_rect_1_to_0(int16_t x, int16_t y, int16_t w, int16_t h);
void move_rect_0_to_1(int16_t sx, int16_t sy, int16_t w, int16_t h, int16_t dx, int16_t dy);
void move_rect_1_to_0(int16_t sx, int16_t sy, int16_t w, int16_t h, int16_t dx, int16_t dy);
void shift_rect_0(int16_t sx, int16_t sy, int16_t w, int16_t h, int16_t dx, int16_t dy);
void shift_rect_1(int16_t sx, int16_t sy, int16_t w, int16_t h, int16_t dx, int16_t dy);

void save_page(uint8_t* store_a, uint8_t* store_b, uint8_t page);
void restore_page(const uint8_t* store_a, const uint8_t* store_b, uint8_t page);

// A saved rectangle: width (bytes) and height (lines) as 16-bit little-endian numbers, then the
// four planes, each as height rows of width bytes.
inline constexpr uint32_t saved_rect_size(uint32_t w, uint32_t h) { return 4 + 4 * w * h; }
void save_rect(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t* record, uint8_t page);
void restore_rect(int16_t x, int16_t y, const uint8_t* record, uint8_t page);

void wait_vertical_retrace();
