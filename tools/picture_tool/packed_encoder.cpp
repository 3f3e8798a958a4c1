/*
 * Codes a picture as four run-length streams, one for each bit of the colour number. Each plane is
 * cut out of the pixels as packed bits, its rarest byte values become the escapes, and a search
 * from the last byte back to the first finds the cheapest mix of bare bytes and runs. The escapes
 * must be chosen before the search, because a byte's cost depends on whether its value is one of
 * them.
 */
#include "packed_encoder.h"

#include <algorithm>
#include <limits>

namespace {

constexpr uint8_t RUN_VALUES[4] = {0x00, 0xFF, 0x55, 0xAA};  // the values of E1..E4

// The result doubles as an index into the escapes: 55h gives 3, so its runs use E3, while 0 means
// no short form and selects E0.
int run_escape_index(uint8_t value) {
  for (int k = 0; k < 4; ++k) {
    if (RUN_VALUES[k] == value) return k + 1;
  }
  return 0;
}

bool is_escape(uint8_t value, const std::array<uint8_t, 5>& escapes) {
  return std::find(escapes.begin(), escapes.end(), value) != escapes.end();
}

}  // namespace

std::vector<uint8_t> plane_bytes(const IndexedPicture& picture, int plane) {
  const int line_bytes = (picture.width + 7) / 8;
  std::vector<uint8_t> bytes(static_cast<size_t>(line_bytes) * static_cast<size_t>(picture.height), 0);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if ((picture.at(x, y) >> plane) & 1) {
        // At width 10 a line takes 2 bytes, and pixel 9 sets 80h >> 1 = 40h in the second; the 6
        // spare bits stay 0.
        bytes[static_cast<size_t>(y * line_bytes + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return bytes;
}

std::array<uint8_t, 5> choose_escapes(const std::vector<uint8_t>& plane) {
  std::array<size_t, 256> counts{};
  for (uint8_t b : plane) ++counts[b];
  std::array<int, 256> order{};
  for (int v = 0; v < 256; ++v) order[static_cast<size_t>(v)] = v;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (counts[static_cast<size_t>(a)] != counts[static_cast<size_t>(b)]) {
      return counts[static_cast<size_t>(a)] < counts[static_cast<size_t>(b)];
    }
    // Values equal in count and kind stay in numerical order through the stable sort, so a plane
    // of nothing but 00h gets 01h to 05h.
    return run_escape_index(static_cast<uint8_t>(a)) == 0 && run_escape_index(static_cast<uint8_t>(b)) != 0;
  });
  std::array<uint8_t, 5> escapes{};
  for (size_t k = 0; k < 5; ++k) escapes[k] = static_cast<uint8_t>(order[k]);
  return escapes;
}

std::vector<uint8_t> encode_plane_stream(const std::vector<uint8_t>& plane, const std::array<uint8_t, 5>& escapes) {
  const size_t n = plane.size();
  // Length of the run of equal bytes starting at each position.
  std::vector<size_t> run(n + 1, 0);
  for (size_t i = n; i-- > 0;) run[i] = (i + 1 < n && plane[i + 1] == plane[i]) ? run[i + 1] + 1 : 1;

  // cost[i]: fewest bytes for plane[i..n); choice[i]: length of the token taken there (a
  // literal is length 1 with a negative mark so that E0 1 v and a bare byte stay apart).
  constexpr size_t INF = std::numeric_limits<size_t>::max() / 2;
  std::vector<size_t> cost(n + 1, INF);
  std::vector<int> choice(n + 1, 0);
  cost[n] = 0;
  for (size_t i = n; i-- > 0;) {
    const uint8_t v = plane[i];
    // An escape value in the data cannot stand bare, since it would read as the start of a token;
    // the length 1 pass below gives it a run instead.
    if (!is_escape(v, escapes)) {
      cost[i] = 1 + cost[i + 1];
      choice[i] = -1;
    }
    const size_t run_cost = run_escape_index(v) != 0 ? 2 : 3;
    const size_t longest = std::min<size_t>(run[i], 255);
    for (size_t len = 1; len <= longest; ++len) {
      const size_t c = run_cost + cost[i + len];
      // A tie keeps the earlier choice: three equal bytes without a short form stay bare at 3
      // bytes, and a fourth makes the E0 run cheaper.
      if (c < cost[i]) {
        cost[i] = c;
        choice[i] = static_cast<int>(len);
      }
    }
  }

  std::vector<uint8_t> out(escapes.begin(), escapes.end());
  out.reserve(5 + cost[0]);
  for (size_t i = 0; i < n;) {
    const uint8_t v = plane[i];
    if (choice[i] < 0) {
      out.push_back(v);
      ++i;
      continue;
    }
    const auto len = static_cast<uint8_t>(choice[i]);
    const int k = run_escape_index(v);
    if (k != 0) {
      out.push_back(escapes[static_cast<size_t>(k)]);
      out.push_back(len);
    } else {
      out.push_back(escapes[0]);
      out.push_back(len);
      out.push_back(v);
    }
    i += len;
  }
  return out;
}

std::vector<uint8_t> encode_packed_image(const IndexedPicture& picture) {
  std::vector<uint8_t> image;
  for (int plane = 0; plane < 4; ++plane) {
    const std::vector<uint8_t> bytes = plane_bytes(picture, plane);
    const std::vector<uint8_t> stream = encode_plane_stream(bytes, choose_escapes(bytes));
    // No length is stored between streams, so a reader finds the next one by counting the bytes it
    // has unpacked.
    image.insert(image.end(), stream.begin(), stream.end());
  }
  return image;
}
