// What the window's title says as the game starts, where the player would otherwise not know:
// a start muted by the remembered setting, and one without a sound device. (The title is read
// with xdotool on a virtual X server.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/run_program.h"
#include "tests/support/virtual_display.h"

namespace {

TEST(WindowNotes, TheTitleSaysWhyAStartIsSilent) {
  ASSERT_TRUE(test::on_path("Xvfb") && test::on_path("xdotool")) << "Xvfb and xdotool are needed";
  struct Case {
    const char* what;
    const char* settings;      // the remembered settings
    const char* audio_driver;  // SDL_AUDIODRIVER
    const char* title;         // what the title reads at first
  };
  const Case cases[] = {
      {"muted by the settings", "mute = true\n", "SDL_AUDIODRIVER=dummy", "Zelmot - sound off (Ctrl+F8 turns it on)"},
      {"no sound device", "", "SDL_AUDIODRIVER=no-such-driver", "Zelmot - no sound output: the game plays silent"},
      {"sound as usual", "", "SDL_AUDIODRIVER=dummy", "Zelmot"},
  };
  for (const Case& c : cases) {
    const test::ScratchDir dir("window-notes");
    const test::VirtualDisplay display(dir);
    ASSERT_FALSE(display.name().empty()) << test::read_text(dir / "xvfb.txt");
    std::filesystem::create_directories(dir / "config/zelmot");
    std::ofstream(dir / "config/zelmot/zelmot.conf") << c.settings;
    const std::string display_env = "DISPLAY=" + display.name();
    const pid_t game = test::start_program(dir, {display_env.c_str(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                                 c.audio_driver, "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_GT(game, 0);
    // The titles of the first three seconds, from the moment the window is there (the window
    // gets its first title before the sound device opens; a note stays four seconds).
    const std::string read_titles = "cd '" + dir.string() + "' && export " + display_env +
                                    " && id=$(timeout 60 xdotool search --sync --classname zelmot | head -n 1)"
                                    " && for i in $(seq 30); do xdotool getwindowname $id; sleep 0.1; done"
                                    " > titles.txt 2>&1";
    const int read = std::system(read_titles.c_str());
    ::kill(game, SIGTERM);
    const int status = test::wait_for_exit(game, std::chrono::seconds(30));
    const std::string titles = test::read_text(dir / "titles.txt");
    EXPECT_EQ(read, 0) << c.what << ": " << titles;
    const std::string line = std::string(c.title) + "\n";
    EXPECT_NE(titles.find(line), std::string::npos)
        << c.what << ": " << titles << "; the game said: " << test::read_text(dir / "err.txt");
    if (std::string(c.title) == "Zelmot") {
      EXPECT_EQ(titles.find(" - "), std::string::npos) << c.what << ": " << titles;
    }
    EXPECT_EQ(status, 0) << c.what;
  }
}

}  // namespace
