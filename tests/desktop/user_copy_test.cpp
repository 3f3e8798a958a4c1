// The launcher and the player's copy it keeps: an installed tree of the launcher and its tools
// around a stand-in program (a shell script that notes where it ran), started as a player would,
// with whatever the player's data folder holds. As root the launcher runs as an unprivileged
// user, to whom read-only means read-only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "records/record_format.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t PLAYER = 65534;

std::vector<uint8_t> read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A program that writes down the folder it ran in and as whom. The padding makes it larger than the
// file-size limit of the full-disk case.
std::vector<uint8_t> program(int version) {
  std::string text = "#!/bin/sh\n# version " + std::to_string(version) +
                     "\npwd > \"$HOME/ran.txt\"\nid -u > \"$HOME/uid.txt\"\nexit 0\n#";
  text += std::string(20000 + version, 'x') + "\n";
  return {text.begin(), text.end()};
}

std::vector<uint8_t> with_table(const std::vector<uint8_t>& image, uint32_t top) {
  ScoreTable table = fresh_table();
  table[0].score = top;
  return with_record(image, encode_record(table, 0));
}

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class Launcher : public ::testing::Test {
 protected:
  Launcher() : scratch_("launcher", false), data(scratch_ / "home/.local/share/zelmot") {
    const std::string script = test::read_text(ZELMOT_BUILD_DIR "/desktop/zelmot");
    // The launcher's own way from bin/ to its tools: "$here/RELATIVE/...".
    const std::size_t at = script.find("$here/") + 6;
    std::string relative = script.substr(at, script.find('"', at) - at);
    for (const char* tool : {"/start_copy", "/zelmot.exe"})
      if (relative.ends_with(tool)) relative.erase(relative.size() - std::string(tool).size());
    lib = scratch_ / "prefix/bin" / relative;
    fs::create_directories(scratch_ / "prefix/bin");
    fs::create_directories(scratch_ / "home");
    fs::create_directories(lib);
    write_bytes(scratch_ / "prefix/bin/zelmot", {script.begin(), script.end()});
    fs::permissions(scratch_ / "prefix/bin/zelmot", fs::perms(0755));
    for (const char* tool : {"start_copy", "carry_record"})
      if (fs::exists(fs::path(ZELMOT_BUILD_DIR) / tool)) fs::copy_file(fs::path(ZELMOT_BUILD_DIR) / tool, lib / tool);
  }

  void install(int version) {
    fs::remove(lib / "zelmot.exe");
    write_bytes(lib / "zelmot.exe", program(version));
    fs::permissions(lib / "zelmot.exe", fs::perms(0555));
  }

  // A copy from an earlier start, with a table of its own.
  void give_copy(const std::vector<uint8_t>& bytes, fs::perms mode = fs::perms(0755)) {
    fs::create_directories(data);
    write_bytes(data / "zelmot.exe", bytes);
    fs::permissions(data / "zelmot.exe", mode);
  }

  // Starts the launcher with `before` run first in the same shell (a ulimit); the exit status.
  int start(const std::string& before = "", const std::string& env = "", bool as_root = false) {
    fs::remove(scratch_ / "home/ran.txt");
    fs::remove(scratch_ / "home/uid.txt");
    const std::string command = (before.empty() ? "" : before + "; ") + "cd '" + scratch_.string() +
                                "' && env -u XDG_DATA_HOME HOME='" + (scratch_ / "home").string() + "' " + env +
                                " timeout 20 '" + (scratch_ / "prefix/bin/zelmot").string() + "' > out.txt 2> err.txt";
    // The HOME is the player's (or root's own); the installed tree stays root's.
    if (::geteuid() == 0 && home_owner != 0)
      for (const auto& entry : fs::recursive_directory_iterator(scratch_ / "home"))
        (void)::lchown(entry.path().c_str(), home_owner, home_owner);
    (void)::chown((scratch_ / "home").c_str(), home_owner, home_owner);
    (void)::chown(scratch_.c_str(), PLAYER, PLAYER);
    const pid_t child = ::fork();
    if (child == 0) {
      if (!as_root && ::geteuid() == 0 && (::setgid(PLAYER) != 0 || ::setuid(PLAYER) != 0)) ::_exit(77);
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(78);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string said() const { return test::read_text(scratch_ / "err.txt"); }
  // Who the game ran as: a user id, or empty where it did not run.
  std::string ran_as() const { return test::read_text(scratch_ / "home/uid.txt"); }
  // The game ran, in the data folder.
  bool game_ran() const { return test::read_text(scratch_ / "home/ran.txt") == data.string() + "\n"; }

  test::ScratchDir scratch_;
  fs::path data;
  fs::path lib;
  uid_t home_owner = PLAYER;
};

TEST_F(Launcher, NothingItWritesFollowsAPlantedLink) {
  struct Case {
    const char* planted;  // a link in the data folder to a file of someone else's
    bool victim_exists;
  };
  const Case cases[] = {
      {"zelmot.exe.lock", false},  // would be created
      {"zelmot.record", true},     // would be cut to a record
      {"zelmot.exe.new", true},
  };
  // As the player, and as root with the player's HOME, to whom every file is open.
  for (const bool as_root : {false, ::geteuid() == 0})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.planted) + (as_root ? " as root" : ""));
      install(2);
      give_copy(with_table(program(1), 4242));  // an upgrade is due
      const fs::path victim = scratch_ / "victim";
      fs::remove(victim);
      if (c.victim_exists) std::ofstream(victim) << "someone else's file";
      fs::remove(data / c.planted);
      fs::create_symlink(victim, data / c.planted);

      start("", "", as_root);
      EXPECT_EQ(fs::exists(victim), c.victim_exists) << said();
      if (c.victim_exists) {
        EXPECT_EQ(test::read_text(victim), "someone else's file");
      }
      fs::remove(data / c.planted);
    }
}

TEST_F(Launcher, ACopyThatIsAPipeIsNamedAndNothingHangs) {
  install(1);
  fs::create_directories(data);
  ASSERT_EQ(::mkfifo((data / "zelmot.exe").c_str(), 0644), 0);
  EXPECT_EQ(start(), 1);
  EXPECT_NE(said().find("zelmot.exe is a named pipe (FIFO), not the program file"), std::string::npos) << said();
}

TEST_F(Launcher, AFullDiskDuringAnUpgradeStartsTheCopyThereIs) {
  install(1);
  const std::vector<uint8_t> copy = with_table(program(1), 31337);
  give_copy(copy);
  install(2);
  // No room for the new copy: a file-size limit far below it (in blocks of 512 or 1024 bytes).
  EXPECT_EQ(start("ulimit -f 8"), 0) << said();
  EXPECT_TRUE(game_ran());
  EXPECT_NE(said().find("cannot upgrade"), std::string::npos) << said();
  EXPECT_EQ(read_bytes(data / "zelmot.exe"), copy);
  EXPECT_EQ(names_in(data), (std::set<std::string>{"zelmot.exe", "zelmot.exe.lock"}));
  // With room again the upgrade happens, the table carried over.
  EXPECT_EQ(start(), 0) << said();
  EXPECT_EQ(read_bytes(data / "zelmot.exe"), with_table(program(2), 31337));
}

// A copy whose record is damaged but readable: the new copy gets what could be read of it,
// whole, instead of a table that the game would start afresh. A whole record goes over byte
// for byte, even out of order (the game ranks it when it reads it).
TEST_F(Launcher, AnUpgradeCarriesWhatCanBeReadOfADamagedTable) {
  ScoreTable table = fresh_table({70000, 60000, 50000, 40000, 30000, 25000, 22000, 21000});
  const std::vector<uint8_t> sound = with_record(program(1), encode_record(table, 0));
  std::vector<uint8_t> changed_marker = sound;
  changed_marker[sound.size() - 99] = 0;
  ScoreTable unsorted = table;
  std::swap(unsorted[0], unsorted[7]);
  const ScoreTable first_four = fresh_table({70000, 60000, 50000, 40000, 1000, 500, 200, 100});
  struct Case {
    const char* what;
    std::vector<uint8_t> copy;
    int installed;
    ScoreTable carried;
  };
  const Case cases[] = {
      {"a changed marker", changed_marker, 2, table},
      {"cut short", std::vector<uint8_t>(sound.begin(), sound.end() - 50), 2, first_four},
      {"cut short, the same version", std::vector<uint8_t>(sound.begin(), sound.end() - 50), 1, first_four},
      {"out of order", with_record(program(1), encode_record(unsorted, 0)), 2, unsorted},  // as it was
  };
  for (const Case& c : cases) {
    fs::remove_all(data);
    install(1);
    give_copy(c.copy);
    install(c.installed);
    EXPECT_EQ(start(), 0) << c.what << ": " << said();
    EXPECT_TRUE(game_ran()) << c.what;
    EXPECT_EQ(read_bytes(data / "zelmot.exe"), with_record(program(c.installed), encode_record(c.carried, 0)))
        << c.what;
  }
}

TEST_F(Launcher, TheCopyStaysAsThePlayerArrangedIt) {
  install(2);
  // A copy shared with others through a link: played through the link, never replaced.
  const fs::path shared = scratch_ / "shared.exe";
  write_bytes(shared, with_table(program(1), 777));
  fs::permissions(shared, fs::perms(0775));
  fs::create_directories(data);
  fs::create_symlink(shared, data / "zelmot.exe");
  EXPECT_EQ(start(), 0) << said();
  EXPECT_TRUE(game_ran());
  EXPECT_TRUE(fs::is_symlink(data / "zelmot.exe"));
  EXPECT_EQ(read_bytes(shared), with_table(program(1), 777));
  fs::remove(data / "zelmot.exe");

  // A copy made read-only stays read-only through an upgrade, which leaves nothing behind.
  give_copy(with_table(program(1), 555), fs::perms(0555));
  EXPECT_EQ(start(), 0) << said();
  EXPECT_EQ(read_bytes(data / "zelmot.exe"), with_table(program(2), 555));
  EXPECT_EQ(fs::status(data / "zelmot.exe").permissions() & fs::perms(0777), fs::perms(0555));
  EXPECT_EQ(names_in(data), (std::set<std::string>{"zelmot.exe", "zelmot.exe.lock"}));

  // A copy that lost its exec bits gets them back where it may be read.
  fs::permissions(data / "zelmot.exe", fs::perms(0640));
  EXPECT_EQ(start(), 0) << said();
  EXPECT_EQ(fs::status(data / "zelmot.exe").permissions() & fs::perms(0777), fs::perms(0750));

  // A read-only data folder without a lock file: the game can run, so it starts.
  fs::remove(data / "zelmot.exe.lock");
  fs::permissions(data, fs::perms(0555));
  EXPECT_EQ(start(), 0) << said();
  fs::permissions(data, fs::perms(0755));
  EXPECT_TRUE(game_ran());
}

TEST_F(Launcher, ADataFolderDeeperThanPathMaxWorks) {
  install(1);
  std::string deep = (scratch_ / "deep").string();
  while (deep.size() <= 5000) deep += "/" + std::string(200, 'd');
  EXPECT_EQ(start("", "XDG_DATA_HOME='" + deep + "'"), 0) << said();
  // The game ran (a folder this deep is more than its shell's pwd can name) from a copy there.
  EXPECT_TRUE(fs::exists(scratch_ / "home/ran.txt")) << said();
  EXPECT_EQ(std::system(
                ("cd '" + scratch_.string() + "' && find deep -name zelmot.exe | grep -q /zelmot/zelmot.exe").c_str()),
            0);
  EXPECT_EQ(std::system(("rm -rf '" + (scratch_ / "deep").string() + "'").c_str()), 0);
}

TEST_F(Launcher, SeveralStartsAtOnceMakeOneCopyWithTheTable) {
  install(1);
  give_copy(with_table(program(1), 9999));
  install(2);
  const std::string many = "for i in 1 2 3 4 5 6 7 8; do (" + std::string("env -u XDG_DATA_HOME HOME='") +
                           (scratch_ / "home").string() + "' '" + (scratch_ / "prefix/bin/zelmot").string() +
                           "' > /dev/null 2>&1 || echo failed >> '" + (scratch_ / "failed.txt").string() +
                           "') & done; wait";
  EXPECT_EQ(start(many), 0) << said();
  EXPECT_FALSE(fs::exists(scratch_ / "failed.txt"));
  EXPECT_EQ(read_bytes(data / "zelmot.exe"), with_table(program(2), 9999));
  EXPECT_EQ(names_in(data), (std::set<std::string>{"zelmot.exe", "zelmot.exe.lock"}));
}

// Root with a player's HOME (sudo keeps HOME): whatever the player planted there, nothing of
// root's is written or started as root, and what is made in the HOME is the player's.
TEST_F(Launcher, RunAsRootWithAPlayersHomeItActsAsThePlayer) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  const test::ScratchDir roots("roots", false);  // root's own files, outside the HOME
  const std::string tool = "#!/bin/sh\nid -u > \"$HOME/uid.txt\"\n";
  write_bytes(roots / "tool", {tool.begin(), tool.end()});
  fs::permissions(roots / "tool", fs::perms(0755));
  const std::vector<uint8_t> roots_copy = with_table(program(1), 777);
  write_bytes(roots / "copy.exe", roots_copy);
  fs::permissions(roots / "copy.exe", fs::perms(0755));
  fs::create_directory(roots / "share");

  struct Case {
    const char* what;
    fs::path link;    // planted in the HOME, empty for none
    fs::path target;  // what it names
    bool starts;      // the game starts (as the player)
  };
  const Case cases[] = {
      {"a fresh HOME", {}, {}, true},
      {"the copy a link to a program of root's", data / "zelmot.exe", roots / "tool", true},
      {"the copy a link to a copy of root's", data / "zelmot.exe", roots / "copy.exe", true},
      {"the copy a link to the installed program", data / "zelmot.exe", lib / "zelmot.exe", true},
      {"~/.local/share a link to a folder of root's", scratch_ / "home/.local/share", roots / "share", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(scratch_ / "home");
    fs::create_directories(scratch_ / "home");
    install(2);
    if (!c.link.empty()) {
      fs::create_directories(c.link.parent_path());
      fs::create_symlink(c.target, c.link);
    }

    const int status = start("", "", true);
    EXPECT_EQ(status, c.starts ? 0 : 1) << said();
    EXPECT_EQ(ran_as(), c.starts ? std::to_string(PLAYER) + "\n" : "") << said();
    // Root's files as they were, with nothing made beside them.
    EXPECT_EQ(test::read_text(roots / "tool"), tool);
    EXPECT_EQ(read_bytes(roots / "copy.exe"), roots_copy);
    EXPECT_EQ(names_in(roots), (std::set<std::string>{"tool", "copy.exe", "share"}));
    EXPECT_TRUE(fs::is_empty(roots / "share"));
    EXPECT_EQ(read_bytes(lib / "zelmot.exe"), program(2));
    EXPECT_EQ(names_in(lib), (std::set<std::string>{"start_copy", "carry_record", "zelmot.exe"}));
    if (c.starts) {
      EXPECT_TRUE(fs::is_regular_file(data / "zelmot.exe.lock"));
    }
    // Everything in the HOME is the player's: folders, copy, lock and what the game wrote.
    for (const auto& entry : fs::recursive_directory_iterator(scratch_ / "home")) {
      struct stat info {};
      ASSERT_EQ(::lstat(entry.path().c_str(), &info), 0);
      EXPECT_EQ(info.st_uid, PLAYER) << entry.path();
      EXPECT_EQ(info.st_gid, PLAYER) << entry.path();
    }
  }
}

// Root in a HOME of its own starts only a copy that no other user can change.
TEST_F(Launcher, RunAsRootInItsOwnHomeItStartsOnlyACopyOfItsOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  home_owner = 0;
  struct Case {
    const char* what;
    uid_t owner;
    fs::perms copy_mode;
    fs::perms folder_mode;
    const char* refusal;  // nullptr: it starts
  };
  const Case cases[] = {
      {"root's copy", 0, fs::perms(0755), fs::perms(0755), nullptr},
      {"a copy another user owns", PLAYER, fs::perms(0755), fs::perms(0755),
       "zelmot.exe may be changed by a user other than root"},
      {"a copy others may write", 0, fs::perms(0777), fs::perms(0755),
       "zelmot.exe may be changed by a user other than root"},
      {"a folder others may write", 0, fs::perms(0755), fs::perms(0777),
       "zelmot.exe its folder may be changed by a user other than root"},
  };
  install(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    give_copy(with_table(program(2), 4242), c.copy_mode);
    ASSERT_EQ(::chown((data / "zelmot.exe").c_str(), c.owner, c.owner), 0);
    fs::permissions(data, c.folder_mode);
    const int status = start("", "", true);
    fs::permissions(data, fs::perms(0755));
    EXPECT_EQ(status, c.refusal == nullptr ? 0 : 1) << said();
    EXPECT_EQ(ran_as(), c.refusal == nullptr ? "0\n" : "") << said();
    if (c.refusal != nullptr) {
      EXPECT_NE(said().find(c.refusal), std::string::npos) << said();
    }
  }
}

}  // namespace
