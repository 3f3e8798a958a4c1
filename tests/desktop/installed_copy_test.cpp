// The installed game: `cmake --install` into a scratch prefix, the launcher started as two
// users, then an upgrade of the installed program; each user keeps a table of their own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_format.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty vector, not an error; png_size then reports 0 by 0,
// and the comparisons in the test fail on it.
std::vector<uint8_t> read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rewrites the file in place, so one that already exists keeps its mode bits: a user's copy stays
// executable for the next start.
void write_bytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The command goes through the shell, which is why callers put paths in single quotes. The result
// is the exit status, or -1 if the command was killed by a signal or could not be started, so
// comparing with 0 covers every failure.
int run(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A scratch folder that goes away however the test ends.
struct ScratchFolder {
  fs::path path;
  ScratchFolder() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("zelmot-install-" + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // Deleting an entry needs write permission on its folder, and the installed tree may hold
    // read-only ones. The top folder is opened up first, then each entry before the iterator
    // descends into it.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(path, ignored))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path, ignored);
  }
};

// The width and height in a PNG's header.
std::pair<int, int> png_size(const fs::path& p) {
  const std::vector<uint8_t> b = read_bytes(p);
  // Width sits at bytes 16 to 19 and height at 20 to 23, so 24 bytes are the least that can be
  // read. A missing icon ends here too, and 0 by 0 matches no expected size.
  if (b.size() < 24) return {0, 0};
  // Big-endian: the bytes 0, 0, 1, 0 give 256.
  auto be32 = [&](size_t at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
  return {be32(16), be32(20)};
}

// Builds the same table for the same arguments, so the test can write it into a copy and later
// call this again for the expected value.
ScoreTable table_of(const std::string& name, uint32_t top) {
  ScoreTable table = fresh_table();
  HighScoreEntry entry;
  // Pads with spaces to eight characters: "ann" is followed by five. snprintf keeps the result
  // within the field, terminator included.
  std::snprintf(entry.name, sizeof entry.name, "%-8s", name.c_str());
  entry.score = top;
  return merge_result(table, entry);
}

}  // namespace

TEST(InstalledCopy, EachUserKeepsTheirOwnTableThroughAnUpgrade) {
  ScratchFolder scratch;
  const fs::path prefix = scratch.path / "prefix";
  // Fatal on failure, since each later step works on the tree installed here.
  ASSERT_EQ(run("'" ZELMOT_CMAKE_COMMAND "' --install '" ZELMOT_BUILD_DIR "' --strip --prefix '" + prefix.string() +
                "' > '" + (scratch.path / "install.log").string() + "' 2>&1"),
            0)
      << "cmake --install failed; see the log in a kept run";

  // What a desktop finds.
  const fs::path launcher = prefix / "bin/zelmot";
  const fs::path installed = prefix / "lib/zelmot/zelmot.exe";
  ASSERT_TRUE(fs::exists(launcher));
  ASSERT_TRUE(fs::exists(installed));
  EXPECT_FALSE(fs::exists(prefix / "lib/zelmot/zelmot.exe.lock"));
  struct stat st {};
  ASSERT_EQ(stat(installed.c_str(), &st), 0);
  // 0222 holds the write bits of owner, group and others: mode 0555 passes, 0755 leaves 0200 and
  // fails.
  EXPECT_EQ(st.st_mode & 0222, 0u) << "the installed program file is read-only";
  const std::vector<uint8_t> image = read_bytes(installed);
  EXPECT_FALSE(has_record(image)) << "the builder's table is not installed";
  const std::string_view symtab = ".symtab";
  // ELF keeps section names as plain text, so a byte search finds the name if the section is
  // there; reaching the end means it is absent.
  EXPECT_EQ(std::search(image.begin(), image.end(), symtab.begin(), symtab.end()), image.end())
      << "--strip took the symbol table off";
  EXPECT_TRUE(fs::exists(prefix / "share/applications/org.zelmot.Zelmot.desktop"));
  EXPECT_TRUE(fs::exists(prefix / "share/man/man6/zelmot.6"));
  const fs::path metainfo = prefix / "share/metainfo/org.zelmot.Zelmot.metainfo.xml";
  EXPECT_EQ(run("appstreamcli validate --no-net '" + metainfo.string() + "' > /dev/null 2>&1"), 0)
      << "appstreamcli validate refuses the metainfo (run it by hand to see why)";
  // The one version, as the metainfo's release entry (with a date) and the manual's header.
  auto text_of = [](const fs::path& p) {
    const std::vector<uint8_t> bytes = read_bytes(p);
    return std::string(bytes.begin(), bytes.end());
  };
  EXPECT_NE(text_of(metainfo).find("<release version=\"" ZELMOT_VERSION "\" date=\"20"), std::string::npos);
  EXPECT_NE(text_of(prefix / "share/man/man6/zelmot.6").find("\"zelmot " ZELMOT_VERSION "\""), std::string::npos);
  EXPECT_TRUE(fs::exists(prefix / "share/doc/zelmot/copyright"));
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string s = std::to_string(size);
    EXPECT_EQ(png_size(prefix / ("share/icons/hicolor/" + s + "x" + s + "/apps/org.zelmot.Zelmot.png")),
              std::make_pair(size, size));
  }

  // --version and --help are answered without a copy of the game, and the usage names the
  // program as the player called it.
  const struct {
    const char* argument;
    const char* begins;
  } answers[] = {{"--version", "zelmot " ZELMOT_VERSION "\n"}, {"--help", "usage: zelmot [/r] [options]\n"}};
  for (const auto& a : answers) {
    const fs::path home = scratch.path / "home-asking";
    const fs::path out = scratch.path / "asking.txt";
    // Without XDG_DATA_HOME the data folder falls under HOME, which keeps the tester's own data
    // out of it. This HOME has not been created, so the launcher must answer without one.
    EXPECT_EQ(run("env -u XDG_DATA_HOME HOME='" + home.string() + "' '" + launcher.string() + "' " + a.argument +
                  " > '" + out.string() + "' 2>&1"),
              0)
        << a.argument;
    // rfind from position 0 can match only at the start, so this is a "begins with" check.
    EXPECT_EQ(text_of(out).rfind(a.begins, 0), 0u) << a.argument << ": " << text_of(out);
    EXPECT_FALSE(fs::exists(home / ".local/share/zelmot")) << a.argument << " made a copy";
  }

  // Two users start it; each gets a copy of their own, and paths they name are their own.
  const std::string users[] = {"ann", "bob"};
  // The script, state and output names are relative, so they land in the user's work folder only
  // because of the cd.
  auto start = [&](const std::string& user) {
    const fs::path work = scratch.path / ("work-" + user);
    fs::create_directories(work);
    std::ofstream(work / "script.txt") << "wait 200\n";
    return run("cd '" + work.string() + "' && env -u XDG_DATA_HOME HOME='" +
               (scratch.path / ("home-" + user)).string() + "' '" + launcher.string() +
               "' --headless --script script.txt --state state.json > out.txt 2>&1");
  };
  auto copy_of = [&](const std::string& user) {
    return scratch.path / ("home-" + user) / ".local/share/zelmot/zelmot.exe";
  };
  for (const auto& user : users) {
    ASSERT_EQ(start(user), 0) << user;
    EXPECT_TRUE(fs::exists(scratch.path / ("work-" + user) / "state.json")) << "the relative --state path";
    const std::vector<uint8_t> copy = read_bytes(copy_of(user));
    ASSERT_TRUE(has_record(copy)) << user;
    // Each plays and sets a result of their own.
    const ScoreTable table = table_of(user, user == "ann" ? 31337u : 4242u);
    // The two scores differ, so a table that reached the wrong user would show after the upgrade.
    write_bytes(copy_of(user), with_record(copy, encode_record(table, 0)));
  }

  // A newer version is installed: a different program image, still a runnable program.
  const fs::path extra = scratch.path / "extra.bin";
  std::ofstream(extra) << "a newer build";
  const fs::path rebuilt = scratch.path / "zelmot.exe.rebuilt";
  // An added section changes the file's bytes but not the program's code, so the result differs
  // from the installed image and still runs.
  ASSERT_EQ(run("objcopy --add-section .zelmot_upgrade='" + extra.string() + "' '" + installed.string() + "' '" +
                rebuilt.string() + "'"),
            0);
  fs::permissions(installed.parent_path(), fs::perms::owner_all, fs::perm_options::add);
  // copy_file refuses a target that exists, so the old program goes first; removing it needs the
  // write permission just added to its folder.
  fs::remove(installed);
  fs::copy_file(rebuilt, installed);
  fs::permissions(installed, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::vector<uint8_t> new_image = read_bytes(installed);

  for (const auto& user : users) {
    ASSERT_EQ(start(user), 0) << user;
    const std::vector<uint8_t> copy = read_bytes(copy_of(user));
    // An upgraded copy is the new image followed by exactly one record. This must be fatal:
    // std::equal below would read past the end of a shorter copy.
    ASSERT_EQ(copy.size(), new_image.size() + SCORE_RECORD_SIZE) << user;
    EXPECT_TRUE(std::equal(new_image.begin(), new_image.end(), copy.begin())) << user << " runs the new version";
    EXPECT_EQ(table_in_file(copy), table_of(user, user == "ann" ? 31337u : 4242u)) << user << " keeps their table";
  }
}
