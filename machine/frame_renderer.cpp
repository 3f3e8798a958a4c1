#include "machine/frame_renderer.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZELMOT_RENDER_SSSE3 1
#endif

namespace pc {

namespace {

constexpr int BYTES_PER_LINE = 80;
constexpr int LINES = 350;
constexpr size_t SCREEN_PIXELS_PER_LINE = 640;

// Each byte of a plane, spread to one bit per pixel in the low bit of 8 bytes (leftmost pixel in
// the lowest byte): four lookups and shifts combine the planes of 8 pixels at once.
struct PlaneSpread {
  std::array<uint64_t, 256> table{};
  PlaneSpread() {
    for (unsigned v = 0; v < 256; ++v) {
      uint64_t spread = 0;
      for (unsigned bit = 0; bit < 8; ++bit)
        if (v & (0x80u >> bit)) spread |= uint64_t{1} << (8 * bit);
      table[v] = spread;
    }
  }
};
const PlaneSpread spread;

// The colours of a byte's eight pixels, one per byte, leftmost in the lowest.
inline uint64_t pixel_colours(const uint8_t* p0, const uint8_t* p1, const uint8_t* p2, const uint8_t* p3,
                              uint32_t offset) {
  return spread.table[p0[offset]] | spread.table[p1[offset]] << 1 | spread.table[p2[offset]] << 2 |
         spread.table[p3[offset]] << 3;
}

// The palette registers as each way of rendering looks them up.
struct Colours {
  // Two neighbouring pixels: the 256 colour pairs as two RGB words, the left one low.
  std::array<uint64_t, 256> pair_rgb{};
  // The blue, green and red bytes of the 16 colours, for the vector shuffles.
  alignas(16) uint8_t blue[16] = {};
  alignas(16) uint8_t green[16] = {};
  alignas(16) uint8_t red[16] = {};

  explicit Colours(const EgaAdapter& adapter) {
    std::array<uint32_t, 16> rgb{};
    for (size_t i = 0; i < 16; ++i) {
      rgb[i] = ega_colour_rgb(adapter.palette()[i]);
      blue[i] = static_cast<uint8_t>(rgb[i]);
      green[i] = static_cast<uint8_t>(rgb[i] >> 8);
      red[i] = static_cast<uint8_t>(rgb[i] >> 16);
    }
    for (size_t i = 0; i < 256; ++i) pair_rgb[i] = uint64_t{rgb[i & 15]} | uint64_t{rgb[i >> 4]} << 32;
  }
};

// Each kernel turns `count` bytes of the planes from offset `at` (the run stays below 64 KiB)
// into the 8 * count pixels at `out`.
void span_portable(const EgaAdapter& adapter, const Colours& colours, uint32_t at, uint32_t count, uint32_t* out) {
  const uint8_t* p0 = adapter.plane(0);
  const uint8_t* p1 = adapter.plane(1);
  const uint8_t* p2 = adapter.plane(2);
  const uint8_t* p3 = adapter.plane(3);
  for (const uint32_t end = at + count; at < end; ++at) {
    const uint64_t eight = pixel_colours(p0, p1, p2, p3, at);
    // Byte 2k now holds pixel 2k's colour in its low half and pixel 2k+1's in its high half.
    const uint64_t pairs = eight | eight >> 4;
    for (int k = 0; k < 4; ++k) {
      const uint64_t two = colours.pair_rgb[(pairs >> (16 * k)) & 0xFF];
      std::memcpy(out, &two, sizeof two);
      out += 2;
    }
  }
}

#ifdef ZELMOT_RENDER_SSSE3
// Sixteen pixels at a time: their colour numbers in one vector look up the palette's blue,
// green and red bytes with one shuffle each, and interleaving those makes the 0xAARRGGBB words.
__attribute__((target("ssse3"))) void span_ssse3(const EgaAdapter& adapter, const Colours& colours, uint32_t at,
                                                 uint32_t count, uint32_t* out) {
  const __m128i to_blue = _mm_load_si128(reinterpret_cast<const __m128i*>(colours.blue));
  const __m128i to_green = _mm_load_si128(reinterpret_cast<const __m128i*>(colours.green));
  const __m128i to_red = _mm_load_si128(reinterpret_cast<const __m128i*>(colours.red));
  const __m128i alpha = _mm_set1_epi8(static_cast<char>(0xFF));
  const uint8_t* p0 = adapter.plane(0);
  const uint8_t* p1 = adapter.plane(1);
  const uint8_t* p2 = adapter.plane(2);
  const uint8_t* p3 = adapter.plane(3);
  const uint32_t pairs_end = at + (count & ~1u);
  for (; at < pairs_end; at += 2, out += 16) {
    const uint64_t left = pixel_colours(p0, p1, p2, p3, at);
    const uint64_t right = pixel_colours(p0, p1, p2, p3, at + 1);
    const __m128i indices = _mm_set_epi64x(static_cast<long long>(right), static_cast<long long>(left));
    const __m128i b = _mm_shuffle_epi8(to_blue, indices);
    const __m128i g = _mm_shuffle_epi8(to_green, indices);
    const __m128i r = _mm_shuffle_epi8(to_red, indices);
    const __m128i bg_low = _mm_unpacklo_epi8(b, g);
    const __m128i bg_high = _mm_unpackhi_epi8(b, g);
    const __m128i ra_low = _mm_unpacklo_epi8(r, alpha);
    const __m128i ra_high = _mm_unpackhi_epi8(r, alpha);
    auto* o = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(o, _mm_unpacklo_epi16(bg_low, ra_low));
    _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(bg_low, ra_low));
    _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(bg_high, ra_high));
    _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(bg_high, ra_high));
  }
  span_portable(adapter, colours, at, count & 1u, out);
}

// The pixels of `bits` set in the four bytes at `plane`, as `weight`.
__attribute__((target("avx2"), always_inline)) inline __m256i plane_bits(const uint8_t* plane, __m256i bits,
                                                                         char weight) {
  int32_t four = 0;
  std::memcpy(&four, plane, sizeof four);
  const __m256i set = _mm256_cmpeq_epi8(_mm256_and_si256(_mm256_set1_epi32(four), bits), bits);
  return _mm256_and_si256(set, _mm256_set1_epi8(weight));
}

// Thirty-two pixels at a time, their colour numbers made in the vector itself. Each plane's four
// bytes are repeated in every 32-bit lane; byte q of the low half tests bit q/4 from the left of
// plane byte q%4, the high half bit 4 + q/4, and the bits found, weighted by the plane, make the
// colours. One shuffle then puts byte q of each half at pixel 8(q/4) + q%4 (+ 4 in the high
// half), the order in which the two interleaving steps below leave the 0xAARRGGBB words in
// screen order without moving anything across the halves.
__attribute__((target("avx2"))) void span_avx2(const EgaAdapter& adapter, const Colours& colours, uint32_t at,
                                               uint32_t count, uint32_t* out) {
  const __m256i to_blue = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(colours.blue)));
  const __m256i to_green = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(colours.green)));
  const __m256i to_red = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(colours.red)));
  const __m256i alpha = _mm256_set1_epi8(static_cast<char>(0xFF));
  const __m256i bits = _mm256_setr_epi8(                                       //
      -128, -128, -128, -128, 64, 64, 64, 64, 32, 32, 32, 32, 16, 16, 16, 16,  //
      8, 8, 8, 8, 4, 4, 4, 4, 2, 2, 2, 2, 1, 1, 1, 1);
  const __m256i to_screen_order = _mm256_setr_epi8(          //
      0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15,  //
      0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  const uint8_t* p0 = adapter.plane(0);
  const uint8_t* p1 = adapter.plane(1);
  const uint8_t* p2 = adapter.plane(2);
  const uint8_t* p3 = adapter.plane(3);
  const uint32_t quads_end = at + (count & ~3u);
  for (; at < quads_end; at += 4, out += 32) {
    const __m256i mixed = _mm256_or_si256(_mm256_or_si256(plane_bits(p0 + at, bits, 1), plane_bits(p1 + at, bits, 2)),
                                          _mm256_or_si256(plane_bits(p2 + at, bits, 4), plane_bits(p3 + at, bits, 8)));
    const __m256i indices = _mm256_shuffle_epi8(mixed, to_screen_order);
    const __m256i b = _mm256_shuffle_epi8(to_blue, indices);
    const __m256i g = _mm256_shuffle_epi8(to_green, indices);
    const __m256i r = _mm256_shuffle_epi8(to_red, indices);
    const __m256i bg_low = _mm256_unpacklo_epi8(b, g);
    const __m256i bg_high = _mm256_unpackhi_epi8(b, g);
    const __m256i ra_low = _mm256_unpacklo_epi8(r, alpha);
    const __m256i ra_high = _mm256_unpackhi_epi8(r, alpha);
    auto* o = reinterpret_cast<__m256i*>(out);
    _mm256_storeu_si256(o, _mm256_unpacklo_epi16(bg_low, ra_low));
    _mm256_storeu_si256(o + 1, _mm256_unpackhi_epi16(bg_low, ra_low));
    _mm256_storeu_si256(o + 2, _mm256_unpacklo_epi16(bg_high, ra_high));
    _mm256_storeu_si256(o + 3, _mm256_unpackhi_epi16(bg_high, ra_high));
  }
  span_portable(adapter, colours, at, count & 3u, out);
}

const bool has_ssse3 = __builtin_cpu_supports("ssse3");
const bool has_avx2 = __builtin_cpu_supports("avx2");
#endif

using SpanKernel = void (*)(const EgaAdapter&, const Colours&, uint32_t, uint32_t, uint32_t*);

SpanKernel span_kernel(RenderKernel kernel) {
#ifdef ZELMOT_RENDER_SSSE3
  if (kernel == RenderKernel::avx2 && has_avx2) return span_avx2;
  if (kernel == RenderKernel::ssse3 && has_ssse3) return span_ssse3;
#endif
  (void)kernel;
  return span_portable;
}

// `count` bytes from offset `at` of the planes, which wrap at 64 KiB.
void render_span(SpanKernel span, const EgaAdapter& adapter, const Colours& colours, uint16_t at, uint32_t count,
                 uint32_t* out) {
  const uint32_t first = std::min<uint32_t>(count, PLANE_SIZE - at);
  span(adapter, colours, at, first, out);
  if (first < count) span(adapter, colours, 0, count - first, out + 8 * first);
}

RenderKernel chosen_kernel() {
  static const RenderKernel best = render_kernel_available(RenderKernel::avx2)    ? RenderKernel::avx2
                                   : render_kernel_available(RenderKernel::ssse3) ? RenderKernel::ssse3
                                                                                  : RenderKernel::portable;
  return best;
}

// The cells of columns first_col to end_col - 1 and rows first_row to end_row - 1.
void render_text(const EgaAdapter& adapter, const uint8_t* font, uint32_t* out, int first_col = 0, int end_col = 80,
                 int first_row = 0, int end_row = 25) {
  std::array<uint32_t, 16> rgb{};
  for (size_t i = 0; i < 16; ++i) rgb[i] = ega_colour_rgb(adapter.palette()[i]);
  const uint8_t* cells = adapter.text();
  for (int row = first_row; row < end_row; ++row) {
    for (int col = first_col; col < end_col; ++col) {
      const uint8_t ch = cells[(row * 80 + col) * 2];
      const uint8_t attr = cells[(row * 80 + col) * 2 + 1];
      // Attribute bit 7 is shown as a bright background; the program never sets it.
      const uint32_t fg = rgb[attr & 0x0F];
      const uint32_t bg = rgb[attr >> 4];
      const uint8_t* glyph = font + ch * 14;
      for (int line = 0; line < 14; ++line) {
        uint32_t* px = out + (row * 14 + line) * 640 + col * 8;
        const uint8_t bits = glyph[line];
        for (int bit = 0; bit < 8; ++bit) px[bit] = (bits & (0x80 >> bit)) ? fg : bg;
      }
    }
  }
}

}  // namespace

uint32_t ega_colour_rgb(uint8_t value) {
  auto channel = [value](int high_bit, int low_bit) -> uint32_t {
    return ((value >> high_bit) & 1u) * 0xAAu + ((value >> low_bit) & 1u) * 0x55u;
  };
  return 0xFF000000u | channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}

bool render_kernel_available(RenderKernel kernel) {
  switch (kernel) {
    case RenderKernel::portable: return true;
#ifdef ZELMOT_RENDER_SSSE3
    case RenderKernel::ssse3: return has_ssse3;
    case RenderKernel::avx2: return has_avx2;
#endif
    default: return false;
  }
}

void render_rects_with(RenderKernel kernel, const EgaAdapter& adapter, const uint8_t* text_font,
                       std::span<const PictureRect> rects, uint32_t* out) {
  if (adapter.mode() == VIDEO_MODE_TEXT) {
    // Widened to whole cells of 8 x 14.
    for (const PictureRect& r : rects)
      render_text(adapter, text_font, out, std::max(r.x, 0) / 8, std::min((r.x + r.w + 7) / 8, 80),
                  std::max(r.y, 0) / 14, std::min((r.y + r.h + 13) / 14, 25));
    return;
  }
  const SpanKernel span = span_kernel(kernel);
  const Colours colours(adapter);
  for (const PictureRect& r : rects) {
    const int first_byte = r.x / 8;
    const int end_byte = (r.x + r.w + 7) / 8;
    for (int y = r.y; y < r.y + r.h; ++y) {
      const auto at = static_cast<uint16_t>(adapter.start_address() + y * BYTES_PER_LINE + first_byte);
      render_span(span, adapter, colours, at, static_cast<uint32_t>(end_byte - first_byte),
                  out + static_cast<size_t>(y) * SCREEN_PIXELS_PER_LINE + static_cast<size_t>(first_byte) * 8);
    }
  }
}

void render_frame_with(RenderKernel kernel, const EgaAdapter& adapter, const uint8_t* text_font, uint32_t* out) {
  if (adapter.mode() == VIDEO_MODE_TEXT) {
    render_text(adapter, text_font, out);
    return;
  }
  // The lines follow each other in the planes as in the picture: one run.
  render_span(span_kernel(kernel), adapter, Colours(adapter), adapter.start_address(), BYTES_PER_LINE * LINES, out);
}

void render_frame(const EgaAdapter& adapter, const uint8_t* text_font, uint32_t* out) {
  render_frame_with(chosen_kernel(), adapter, text_font, out);
}

void render_rects(const EgaAdapter& adapter, const uint8_t* text_font, std::span<const PictureRect> rects,
                  uint32_t* out) {
  render_rects_with(chosen_kernel(), adapter, text_font, rects, out);
}

}  // namespace pc
