/*
 * Writes screenshots to disk and reads them back, then checks which folder they would go to. The
 * first test draws a picture whose edges can be told apart, saves it twice and compares names,
 * sizes and single pixels of the decoded files. The second feeds the folder choice a made-up
 * environment, so the player's own settings play no part. Both work under a random temporary path
 * that is removed when the test ends.
 */
#include "hosts/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "hosts/png/screen_png.h"
#include "machine/host.h"

namespace {

// Only names the path and does not create it: the first test leaves that to write_screenshot, the
// second makes the directories it needs.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("zelmot-shots-" + std::to_string(rd()));
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
};

}  // namespace

TEST(Screenshot, NumberedPicturesAtFourToThreeAndRaw) {
  // Black with a white top row and a red bottom row.
  std::vector<uint32_t> picture(pc::SCREEN_WIDTH * pc::SCREEN_HEIGHT, 0xFF000000);
  for (int x = 0; x < pc::SCREEN_WIDTH; ++x) {
    picture[x] = 0xFFFFFFFF;
    // Differs from the top row, so a flipped picture shows, and has red alone, so swapped colour
    // channels would too.
    picture[(pc::SCREEN_HEIGHT - 1) * pc::SCREEN_WIDTH + x] = 0xFFAA0000;
  }
  ScratchFolder scratch;
  const std::string folder = (scratch.path / "zelmot").string();
  // The path the title shows is written with the system's own separator throughout.
#ifdef _WIN32
  const std::string in = "\\";
  EXPECT_EQ(folder.find('/'), std::string::npos) << folder;
#else
  const std::string in = "/";
#endif
  std::string error;
  const std::string first = pc::write_screenshot(folder, picture.data(), true, error);
  ASSERT_EQ(first, folder + in + "zelmot-0001.png") << error;
  // Without the raw copy this time. The first call left two files but used up one number, so this
  // is 0002.
  EXPECT_EQ(pc::write_screenshot(folder, picture.data(), false, error), folder + in + "zelmot-0002.png");

  pc::PngPicture shot;
  ASSERT_TRUE(pc::read_png(first, shot));
  EXPECT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.height, 960);
  auto at = [&](int x, int y) { return shot.pixels[static_cast<size_t>(y) * 1280 + x] & 0xFFFFFF; };
  EXPECT_EQ(at(0, 0), 0xFFFFFFu);
  // The last of 960 rows comes from the last of 350: 959 * 350 / 960 is 349 and a fraction.
  EXPECT_EQ(at(1279, 959), 0xAA0000u);
  EXPECT_EQ(at(640, 480), 0u);
  pc::PngPicture raw;
  ASSERT_TRUE(pc::read_png(folder + "/zelmot-0001-raw.png", raw));
  EXPECT_EQ(raw.width, 640);
  EXPECT_EQ(raw.height, 350);
  EXPECT_FALSE(std::filesystem::exists(folder + "/zelmot-0002-raw.png"));
}

TEST(Screenshot, FolderFromThePicturesDirectoryOrTheGamesData) {
#ifdef _WIN32
  GTEST_SKIP() << "the XDG folders of POSIX desktops; Windows asks the shell for its Pictures folder";
#endif
  ScratchFolder scratch;
  std::filesystem::create_directories(scratch.path / ".config");
  std::ofstream(scratch.path / ".config/user-dirs.dirs") << "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  const std::string home = scratch.path.string();
  // The variable wins over user-dirs.dirs, where $HOME is filled in; with neither, or with a
  // relative path, the data folder is used.
  const struct {
    std::map<std::string, std::string> env;
    std::string folder;
  } cases[] = {
      {{{"HOME", home}, {"XDG_PICTURES_DIR", "/srv/pics"}}, "/srv/pics/zelmot"},
      {{{"HOME", home}}, home + "/Bilder/zelmot"},
      {{{"HOME", "/nowhere"}}, "/nowhere/.local/share/zelmot/screenshots"},
      {{{"HOME", "/nowhere"}, {"XDG_DATA_HOME", "/data"}}, "/data/zelmot/screenshots"},
      {{{"HOME", "/nowhere"}, {"XDG_PICTURES_DIR", "relative"}}, "/nowhere/.local/share/zelmot/screenshots"},
  };
  for (const auto& c : cases) {
    const auto getenv = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(pc::screenshot_folder(getenv), c.folder);
  }
}
