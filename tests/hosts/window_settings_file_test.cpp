// The window's remembered settings: the file's lines, where it lives, how it is written, what
// the window's changes write, and the command line over it.
#include "hosts/window_settings.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "hosts/window_settings_file.h"
#include "hosts/window_settings_keeper.h"
#include "shell/command_line.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using pc::WindowSettings;

TEST(WindowSettings, EachLineIsTakenOrNamedAndLeftOut) {
  struct Case {
    const char* line;
    bool taken;
  };
  const Case cases[] = {
      {"window_width = 1400\nwindow_height=1050", true},
      {"  fullscreen =  true  ", true},
      {"scaling = nearest", true},
      {"renderer = software", true},
      {"volume = 0", true},
      {"mute = false", true},
      {"pause_on_focus_loss = true", true},
      {"mute_on_focus_loss = true\r", true},
      {"# a comment", true},
      {"", true},
      {"   ", true},
      {"window_width = 639", false},
      {"window_height = 99999", false},
      {"window_width = 12px", false},
      {"fullscreen = yes", false},
      {"scaling = blurry", false},
      {"renderer = GPU", false},
      {"volume = 101", false},
      {"volume = -1", false},
      {"volume =", false},
      {"mute", false},
      {"level = 5", false},
      {"= true", false},
  };
  for (const Case& c : cases) {
    std::vector<pc::SettingsProblem> problems;
    const WindowSettings s =
        pc::parse_window_settings(std::string("volume = 40\n") + c.line + "\nmute = true\n", problems);
    if (c.taken) {
      EXPECT_TRUE(problems.empty()) << c.line << ": " << (problems.empty() ? "" : problems[0].reason);
    } else {
      ASSERT_EQ(problems.size(), 1u) << c.line;
      EXPECT_EQ(problems[0].line, 2) << c.line;
    }
    // The lines round it are read all the same.
    EXPECT_EQ(s.mute, std::optional<bool>(true)) << c.line;
    if (std::string(c.line).rfind("volume", 0) != 0) {
      EXPECT_EQ(s.volume, std::optional<int>(40)) << c.line;
    }
  }
  std::vector<pc::SettingsProblem> problems;
  const WindowSettings s = pc::parse_window_settings(
      "scaling = integer\nwindow_height = 600\nrenderer = gpu\nwindow_width = 800\n", problems);
  EXPECT_EQ(s.scaling, pc::ScaleMode::integer);
  EXPECT_EQ(s.renderer, pc::RendererChoice::gpu);
  EXPECT_EQ(s.window_width, 800);
  EXPECT_EQ(s.window_height, 600);
  EXPECT_TRUE(problems.empty());
}

// What is named of a line comes in quotes, with what could act on a terminal (an escape
// sequence, a bell) written out; a line that only makes sense with another says so.
TEST(WindowSettings, EachProblemNamesItsLineSafely) {
  struct Case {
    const char* text;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"na\x1b[31mme = 1\n", 1, "unknown setting \"na\\x1b[31mme\""},
      {"\"quoted\\ = 1\n", 1, "unknown setting \"\\\"quoted\\\\\""},
      {"caf\xc3\xa9 = 1\n", 1, "unknown setting \"caf\\xc3\\xa9\""},
      {"= 7\n", 1, "a setting without a name"},
      {"volume = lo\x07ud\n", 1, "volume takes a number from 0 to 100, not \"lo\\x07ud\""},
      {"mute = true\nwindow_width = 800\n", 2, "window_width without window_height; the window's size is the default"},
      {"window_height = 600\nmute = true\n", 1, "window_height without window_width; the window's size is the default"},
  };
  for (const Case& c : cases) {
    std::vector<pc::SettingsProblem> problems;
    const WindowSettings s = pc::parse_window_settings(c.text, problems);
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_EQ(problems[0].line, c.line) << c.text;
    EXPECT_EQ(problems[0].reason, c.reason) << c.text;
    EXPECT_FALSE(s.window_width || s.window_height) << c.text;
  }
}

// A rewrite keeps every line the program does not own where it was; a setting's first line takes
// its new value, a repeat goes, and a setting the file lacked comes at the end with its comment.
TEST(WindowSettings, ARewriteKeepsThePlayersOwnLines) {
  WindowSettings now;
  now.volume = 20;
  now.mute = true;
  const std::string old_text =
      "# my laptop's settings\n"
      "volume = 80\n"
      "\n"
      "shiny = true\n"
      "not a setting\n"
      "volume = 90\n"
      "fullscreen = false\n"
      "scaling = integer";  // no line end
  const std::string rewritten = pc::rewrite_window_settings(old_text, now);
  EXPECT_EQ(rewritten,
            "# my laptop's settings\n"
            "volume = 20\n"
            "\n"
            "shiny = true\n"
            "not a setting\n"
            "fullscreen = false\n"
            "scaling = sharp\n"
            "# auto, gpu or software (--renderer)\n"
            "renderer = auto\n"
            "# Ctrl+F8, --mute\n"
            "mute = true\n"
            "# --pause-unfocused, --mute-unfocused\n"
            "pause_on_focus_loss = false\n"
            "mute_on_focus_loss = false\n");
  std::vector<pc::SettingsProblem> problems;
  EXPECT_EQ(pc::parse_window_settings(rewritten, problems).volume, 20);
  // Written again, it stays as it is.
  EXPECT_EQ(pc::rewrite_window_settings(rewritten, now), rewritten);
  EXPECT_EQ(pc::rewrite_window_settings("", now), pc::format_window_settings(now));
}

TEST(WindowSettings, TheWrittenFileReadsBackAsItWasAndNamesEverySetting) {
  WindowSettings all;
  all.window_width = 1024;
  all.window_height = 768;
  all.fullscreen = true;
  all.scaling = pc::ScaleMode::square;
  all.renderer = pc::RendererChoice::software;
  all.volume = 35;
  all.mute = true;
  all.pause_on_focus_loss = true;
  all.mute_on_focus_loss = false;
  std::vector<pc::SettingsProblem> problems;
  EXPECT_EQ(pc::parse_window_settings(pc::format_window_settings(all), problems), all);
  EXPECT_TRUE(problems.empty());
  // Written from nothing, every key is there at the program's default, but no window size.
  const std::string fresh = pc::format_window_settings(WindowSettings{});
  for (const char* key : {"fullscreen = false", "scaling = sharp", "renderer = auto", "volume = 100", "mute = false",
                          "pause_on_focus_loss = false", "mute_on_focus_loss = false"})
    EXPECT_NE(fresh.find(key), std::string::npos) << key << " in\n" << fresh;
  EXPECT_EQ(fresh.find("window_"), std::string::npos) << fresh;
}

TEST(WindowSettings, TheCommandLineWinsOverTheFileForItsRun) {
  std::vector<pc::SettingsProblem> problems;
  const WindowSettings s = pc::parse_window_settings(
      "volume = 30\nscaling = integer\nmute = true\nwindow_width = 800\nwindow_height = 600\n", problems);
  CommandLine cl;
  pc::apply_window_settings(s, cl.window);
  const char* argv[] = {"zelmot.exe", "--volume", "80", "--renderer", "software"};
  std::string error;
  ASSERT_TRUE(parse_command_line(5, argv, cl, error)) << error;
  EXPECT_EQ(cl.window.audio.volume_percent, 80);
  EXPECT_EQ(cl.window.renderer, pc::RendererChoice::software);
  EXPECT_EQ(cl.window.scale, pc::ScaleMode::integer);
  EXPECT_TRUE(cl.window.audio.muted);
  EXPECT_EQ(cl.window.window_width, 800);
  EXPECT_EQ(cl.window.window_height, 600);
}

TEST(WindowSettingsFile, LivesInTheConfigFolderTheEnvironmentGives) {
#ifdef _WIN32
  GTEST_SKIP() << "the XDG folders of POSIX desktops; on Windows the settings live in %APPDATA%";
#endif
  struct Case {
    const char* xdg;
    const char* home;
    const char* path;
  };
  const Case cases[] = {
      {"/cfg", "/home/ann", "/cfg/zelmot/zelmot.conf"},
      {nullptr, "/home/ann", "/home/ann/.config/zelmot/zelmot.conf"},
      {"", "/home/ann", "/home/ann/.config/zelmot/zelmot.conf"},
      {"relative/cfg", "/home/ann", "/home/ann/.config/zelmot/zelmot.conf"},
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
  };
  for (const Case& c : cases) {
    const std::map<std::string, const char*> env{{"XDG_CONFIG_HOME", c.xdg}, {"HOME", c.home}};
    EXPECT_EQ(pc::settings_file_path([&](const char* n) { return env.at(n); }), c.path)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(WindowSettingsFile, ReadsWhatItCanNamingEachBrokenLineOnce) {
  const test::ScratchDir dir("settings-read", false);
  const fs::path path = dir / "zelmot.conf";
  std::ofstream(path) << "# mine\nvolume = 55\nvolume = loud\nshiny = true\nscaling = nearest\n";
  pc::WindowSettingsFile file(path.string());
  testing::internal::CaptureStderr();
  file.load();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(file.settings().volume, 55);
  EXPECT_EQ(file.settings().scaling, pc::ScaleMode::nearest);
  EXPECT_NE(err.find(path.string() + ":3: volume takes a number from 0 to 100"), std::string::npos) << err;
  EXPECT_NE(err.find(path.string() + ":4: unknown setting \"shiny\""), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  // No file, a folder in its place: the defaults, never a failure.
  pc::WindowSettingsFile missing((dir / "none.conf").string());
  missing.load();
  EXPECT_EQ(missing.settings(), WindowSettings{});
  fs::create_directory(dir / "folder.conf");
  pc::WindowSettingsFile folder((dir / "folder.conf").string());
  testing::internal::CaptureStderr();
  folder.load();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not read"), std::string::npos);
  EXPECT_EQ(folder.settings(), WindowSettings{});
}

TEST(WindowSettingsFile, WritesANewFileInPlaceOfALinkAndMakesTheFolder) {
  const test::ScratchDir dir("settings-write", false);
  const fs::path path = dir / "config/zelmot/zelmot.conf";
  pc::WindowSettingsFile file(path.string());
  file.settings().volume = 20;
  ASSERT_TRUE(file.save());
  pc::WindowSettingsFile again(path.string());
  again.load();
  EXPECT_EQ(again.settings().volume, 20);

#ifndef _WIN32  // Windows makes links only with a privilege that a player's tests do not have
  // A link where the file should be is replaced, and what it pointed to is left as it was.
  const fs::path elsewhere = dir / "elsewhere.txt";
  std::ofstream(elsewhere) << "not yours\n";
  fs::remove(path);
  fs::create_symlink(elsewhere, path);
  file.settings().mute = true;
  ASSERT_TRUE(file.save());
  EXPECT_EQ(test::read_text(elsewhere), "not yours\n");
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_NE(test::read_text(path).find("mute = true"), std::string::npos);
#endif
  // Nothing is left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(path.parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

#ifndef _WIN32
// A writer killed between making its new file and renaming it leaves that file behind; the
// next write removes it, but never the new file of a writer still at work (which holds a lock
// on it) nor anything else of a similar name.
TEST(WindowSettingsFile, AWriteRemovesNewFilesThatKilledWritersLeft) {
  const test::ScratchDir dir("settings-stale", false);
  const fs::path folder = dir / "zelmot";
  fs::create_directories(folder);
  struct Case {
    const char* name;
    bool removed;
  };
  const Case cases[] = {
      {"zelmot.conf.tmp-1234567890", true}, {"zelmot.conf.tmp-7", true}, {"zelmot.conf.tmp-42", false},  // held
      {"zelmot.conf.tmp-12ab", false},      {"zelmot.conf.tmp-", false}, {"other.conf.tmp-5", false},
      {"zelmot.conf.tmp-99", false},  // a link
  };
  for (const Case& c : cases) std::ofstream(folder / c.name) << "half a file";
  fs::remove(folder / "zelmot.conf.tmp-99");
  std::ofstream(dir / "elsewhere") << "not yours";
  fs::create_symlink(dir / "elsewhere", folder / "zelmot.conf.tmp-99");
  const int held = ::open((folder / "zelmot.conf.tmp-42").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  pc::WindowSettingsFile file((folder / "zelmot.conf").string());
  file.settings().volume = 30;
  ASSERT_TRUE(file.save());
  ::close(held);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(fs::symlink_status(folder / c.name)), !c.removed) << c.name;
  EXPECT_EQ(test::read_text(dir / "elsewhere"), "not yours");
  pc::WindowSettingsFile again((folder / "zelmot.conf").string());
  again.load();
  EXPECT_EQ(again.settings().volume, 30);
}
#endif

TEST(WindowSettingsFile, AFileThatCannotBeWrittenIsSaidOnceAndIsNoFailureOfTheGame) {
  const test::ScratchDir dir("settings-unwritable", false);
  std::ofstream(dir / "zelmot") << "a file where the folder would be\n";
  pc::WindowSettingsFile file((dir / "zelmot/zelmot.conf").string());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(file.save());
  EXPECT_FALSE(file.save());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot write the settings to " + (dir / "zelmot/zelmot.conf").string()), std::string::npos);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(WindowSettingsKeeper, WritesTheMuteAndFullScreenAtOnceAndASizeOnceItHasSettled) {
  const test::ScratchDir dir("settings-keeper", false);
  const fs::path path = dir / "zelmot.conf";
  pc::WindowSettingsFile file(path.string());
  pc::WindowSettingsKeeper keeper;
  const auto text = [&] { return test::read_text(path); };
  // Before a file is given, nothing is written.
  keeper.mute_changed(true);
  keeper.attach(&file, 1400, 1050);
  keeper.window_resized(1400, 1050, 0);  // the size it opened with is no change
  keeper.poll(pc::PIT_HZ * 5);
  EXPECT_FALSE(fs::exists(path));

  keeper.mute_changed(true);
  EXPECT_NE(text().find("mute = true"), std::string::npos);
  keeper.fullscreen_changed(true);
  EXPECT_NE(text().find("fullscreen = true"), std::string::npos);

  // A drag: many sizes, the last one written once it has stayed half a second.
  const pc::PitTime t0 = pc::PIT_HZ * 10;
  for (int i = 0; i < 20; ++i) keeper.window_resized(1000 + i * 10, 700 + i * 5, t0 + pc::PIT_HZ * i / 100);
  const pc::PitTime last = t0 + pc::PIT_HZ * 19 / 100;
  keeper.poll(last + pc::PIT_HZ / 4);
  EXPECT_EQ(text().find("window_width"), std::string::npos);
  keeper.poll(last + pc::PIT_HZ / 2);
  EXPECT_NE(text().find("window_width = 1190\nwindow_height = 795\n"), std::string::npos) << text();
  // A size still pending at the end is written then; one below the least is kept at the least.
  keeper.window_resized(300, 200, last + pc::PIT_HZ);
  keeper.finish();
  EXPECT_NE(text().find("window_width = 640\nwindow_height = 480\n"), std::string::npos) << text();
  EXPECT_NE(text().find("mute = true"), std::string::npos) << "the other settings stay";
}

}  // namespace
