/*
 * Turns a frame into a 4:3 picture, works out which folder it belongs in and writes it under the
 * first free number. The folder choice reads the environment and perhaps the user-dirs file; the
 * writer takes the folder as given and creates it. Failures come back as an empty path with a
 * message, and no state is kept between calls.
 */
#include "hosts/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "hosts/png/screen_png.h"
#include "machine/host.h"

namespace pc {

namespace {

uint32_t blend(uint32_t a, uint32_t b, uint32_t weight_b_256) {
  uint32_t out = 0xFF000000;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t ca = (a >> shift) & 0xFF;
    const uint32_t cb = (b >> shift) & 0xFF;
    // The two weights add up to 256 and 128 rounds to nearest, so 255 with 255 gives 65408 >> 8 =
    // 255 and no channel spills into the next.
    out |= ((ca * (256 - weight_b_256) + cb * weight_b_256 + 128) >> 8) << shift;
  }
  return out;
}

// The value of NAME="..." in the user-dirs file, with $HOME put in.
std::string user_dirs_value(const std::string& file, const std::string& name, const std::string& home) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // A match proves the line is not empty, so back() may be called.
    if (line.rfind(name + "=\"", 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(name.size() + 2, line.size() - name.size() - 3);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // An empty or relative value is passed over and the search goes on, so the first absolute one
    // wins.
    if (!value.empty() && value[0] == '/') return value;
  }
  return "";
}

}  // namespace

std::vector<uint32_t> picture_at_4x3(const uint32_t* pixels) {
  constexpr int TALL = SCREEN_HEIGHT * 3;  // 1050 lines of the tripled picture
  std::vector<uint32_t> out(static_cast<size_t>(SCREENSHOT_WIDTH) * SCREENSHOT_HEIGHT);
  for (int y = 0; y < SCREENSHOT_HEIGHT; ++y) {
    // The centre of output line y on the tripled picture, in 1/256 of a line.
    const int64_t centre = ((2 * y + 1) * int64_t{TALL} * 256) / (2 * SCREENSHOT_HEIGHT) - 128;
    const int line0 = static_cast<int>(std::max<int64_t>(0, centre) >> 8);
    const int line1 = std::min(line0 + 1, TALL - 1);
    const auto weight = static_cast<uint32_t>(centre < 0 ? 0 : centre & 0xFF);
    const uint32_t* row0 = pixels + static_cast<size_t>(line0 / 3) * SCREEN_WIDTH;
    const uint32_t* row1 = pixels + static_cast<size_t>(line1 / 3) * SCREEN_WIDTH;
    uint32_t* dst = out.data() + static_cast<size_t>(y) * SCREENSHOT_WIDTH;
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      // Within one source row there is nothing to blend; the OR makes the pixel opaque, as blend
      // does.
      const uint32_t c = row0 == row1 ? (row0[x] | 0xFF000000) : blend(row0[x], row1[x], weight);
      dst[2 * x] = dst[2 * x + 1] = c;
    }
  }
  return out;
}

std::string screenshot_folder(const std::function<const char*(const char*)>& getenv) {
  auto env = [&](const char* name) -> std::string {
    const char* v = getenv(name);
    return v != nullptr ? v : "";
  };
  const std::string home = env("HOME");
  std::string pictures = env("XDG_PICTURES_DIR");
  if (pictures.empty() || pictures[0] != '/') {
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') config = home.empty() ? "" : home + "/.config";
    pictures = config.empty() ? "" : user_dirs_value(config + "/user-dirs.dirs", "XDG_PICTURES_DIR", home);
  }
  // A pictures folder that is the home folder itself counts as not set.
  if (!pictures.empty() && pictures != home) return pictures + "/zelmot";
  std::string data = env("XDG_DATA_HOME");
  // Without HOME the path starts at the current directory.
  if (data.empty() || data[0] != '/') data = home.empty() ? "." : home + "/.local/share";
  return data + "/zelmot/screenshots";
}

std::string write_screenshot(const std::string& folder, const uint32_t* pixels, bool raw, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot make " + folder + ": " + ec.message();
    return "";
  }
  for (int n = 1; n <= 9999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "zelmot-%04d", n);
    // Joined with the system's own separator: the title shows the path (on Windows the folder
    // comes with backslashes).
    const std::string path = (std::filesystem::path(folder) / (std::string(name) + ".png")).string();
    const std::string raw_path = (std::filesystem::path(folder) / (std::string(name) + "-raw.png")).string();
    // Either name being taken skips the number, even when no raw picture is wanted, so a pair
    // never mixes two shots.
    if (std::filesystem::exists(path, ec) || std::filesystem::exists(raw_path, ec)) continue;
    const std::vector<uint32_t> big = picture_at_4x3(pixels);
    if (!write_png(path, big.data(), SCREENSHOT_WIDTH, SCREENSHOT_HEIGHT) ||
        (raw && !write_png(raw_path, pixels, SCREEN_WIDTH, SCREEN_HEIGHT))) {
      error = "cannot write " + path;
      return "";
    }
    return path;
  }
  error = folder + " holds 9999 screenshots already";
  return "";
}

}  // namespace pc
