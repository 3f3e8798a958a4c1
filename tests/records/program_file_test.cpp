// The safe rewrite of the program file: a crash or a failure at any step leaves a whole,
// runnable file with either the old record or the new one.
#include "records/program_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "engine/engine_state.h"
#include "record_test_support.h"
#include "records/records_state.h"
#include "records/score_record.h"

namespace {

using program_file::Step;
using program_file::UpdateStatus;

constexpr int STEP_COUNT = static_cast<int>(Step::done) + 1;

// A real executable stands in for the program, so that "still starts" can be checked.
std::vector<uint8_t> runnable_image(const char* program) {
  std::vector<uint8_t> bytes = read_bytes(program);
  return bytes.empty() ? program_image() : bytes;
}

Step crash_step = Step::lock;
int crash_at_step(Step step) {
  if (step == crash_step) ::_exit(0);  // no clean-up of any kind, as in a crash
  return 0;
}

Step failing_step = Step::lock;
int failing_errno = 0;
int fail_at_step(Step step) { return step == failing_step ? failing_errno : 0; }

using ProgramFileSafety = InScratchDir;

TEST_F(ProgramFileSafety, CrashAtAnyStepLeavesTheOldOrTheNewFileWhole) {
  const std::vector<uint8_t> image = runnable_image("/bin/true");
  const bool runnable = image != program_image();
  const std::vector<uint8_t> old_file = with_record(image, encode_record(fresh_table(), 0));
  HighScoreEntry result{{'C', 'r', 'a', 's', 'h', ' ', ' ', ' '}, 50000};
  const std::vector<uint8_t> new_file = with_record(image, encode_record(merge_result(fresh_table(), result), 0));

  for (int s = 0; s < STEP_COUNT; ++s) {
    const Step step = static_cast<Step>(s);
    write_program_file(old_file);
    ::chmod("zelmot.exe", 0755);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      crash_step = step;
      program_file::set_step_hook(crash_at_step);
      play("Crash   ", 50000);
      ::_exit(3);  // the crash did not happen
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << s;

    const bool committed = s > static_cast<int>(Step::rename);
    EXPECT_EQ(program_file_bytes(), committed ? new_file : old_file) << "crash before step " << s;
    if (runnable) {
      EXPECT_EQ(std::system("./zelmot.exe"), 0) << "step " << s;
    }

    // The next save finds the lock free and clears what the crashed writer left.
    records = RecordsState{};
    play("After   ", 60000);
    EXPECT_EQ(table_in_file(program_file_bytes())[0].score, 60000u) << "step " << s;
    EXPECT_TRUE(leftovers().empty()) << "step " << s << ": " << leftovers().front();
  }
}

TEST_F(ProgramFileSafety, FailureAtAnyStepBeforeTheRenameLeavesTheFileAsItWas) {
  const std::vector<uint8_t> old_file = with_record(program_image(), encode_record(fresh_table(), 0));
  const auto change = [](std::span<const uint8_t> current) {
    return std::optional(with_record(current, encode_record(fresh_table({1, 1, 1, 1, 1, 1, 1, 1}), 0)));
  };
  for (int s = 0; s < STEP_COUNT; ++s) {
    const Step step = static_cast<Step>(s);
    write_program_file(old_file);
    failing_step = step;
    failing_errno = step == Step::write_temp ? ENOSPC : EIO;
    program_file::set_step_hook(fail_at_step);
    const program_file::UpdateResult result = program_file::update_file("zelmot.exe", change);
    program_file::set_step_hook(nullptr);

    if (s <= static_cast<int>(Step::rename)) {
      EXPECT_EQ(result.status, UpdateStatus::failed) << "step " << s;
      EXPECT_EQ(result.error, failing_errno) << "step " << s;
      EXPECT_EQ(program_file_bytes(), old_file) << "step " << s;
    } else {
      // Past the rename the new file is in place; a failed directory flush cannot undo that.
      EXPECT_EQ(result.status, UpdateStatus::written) << "step " << s;
      EXPECT_NE(program_file_bytes(), old_file) << "step " << s;
    }
    EXPECT_TRUE(leftovers().empty()) << "step " << s;
  }
}

TEST_F(ProgramFileSafety, KeepsTheModeAndFollowsASymbolicLink) {
  std::filesystem::create_directory(dir_ / "real");
  write_bytes(dir_ / "real" / "zelmot.exe", program_image());
  ::chmod("real/zelmot.exe", 0751);
  std::filesystem::create_symlink("real/zelmot.exe", dir_ / "zelmot.exe");

  ensure_score_record();
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "zelmot.exe"));
  EXPECT_EQ(read_bytes(dir_ / "real" / "zelmot.exe").size(), program_image().size() + 100);
  struct stat info {};
  ASSERT_EQ(::stat("real/zelmot.exe", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0751u);
}

TEST_F(ProgramFileSafety, StoresIntoTheRunningExecutable) {
  const std::vector<uint8_t> image = read_bytes("/bin/sleep");
  if (image.empty()) GTEST_SKIP() << "no /bin/sleep to run";
  write_program_file(with_record(image, encode_record(fresh_table(), 0)));
  ::chmod("zelmot.exe", 0755);

  // The pipe closes on a successful exec; a byte on it means the exec failed.
  int exec_pipe[2];
  ASSERT_EQ(::pipe2(exec_pipe, O_CLOEXEC), 0);
  const pid_t running = ::fork();
  ASSERT_GE(running, 0);
  if (running == 0) {
    ::execl("./zelmot.exe", "zelmot.exe", "30", static_cast<char*>(nullptr));
    (void)!::write(exec_pipe[1], "x", 1);
    ::_exit(127);
  }
  ::close(exec_pipe[1]);
  char failed = 0;
  ASSERT_EQ(::read(exec_pipe[0], &failed, 1), 0) << "the stand-in program did not start";
  ::close(exec_pipe[0]);
  // Running, it cannot be opened for writing.
  EXPECT_LT(::open("zelmot.exe", O_WRONLY), 0);
  EXPECT_EQ(errno, ETXTBSY);

  play("Running ", 70000);
  EXPECT_FALSE(score_record_save_failed());
  EXPECT_EQ(table_in_file(program_file_bytes())[0].score, 70000u);

  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);
}

TEST_F(ProgramFileSafety, AHardLinkIsReportedOnceAndKeepsTheOldTable) {
  // The rename that makes a save safe gives the name a new file; in place the running program
  // could not be written at all. The other name keeps the old file, and the player is told.
  const std::vector<uint8_t> old_file = with_record(program_image(), encode_record(fresh_table(), 0));
  write_program_file(old_file);
  ASSERT_EQ(::link("zelmot.exe", "backup.exe"), 0);

  testing::internal::CaptureStderr();
  play("Linked  ", 50000);
  play("Again   ", 60000);
  const std::string error_output = testing::internal::GetCapturedStderr();
  EXPECT_EQ(error_output,
            "zelmot: zelmot.exe had 1 other name (hard links); the best results are now stored in a "
            "file of its own, and the other names keep the old ones\n");
  EXPECT_FALSE(score_record_save_failed());
  EXPECT_EQ(read_bytes(dir_ / "backup.exe"), old_file);
  const ScoreTable stored = table_in_file(program_file_bytes());
  EXPECT_EQ(stored[0].score, 60000u);
  EXPECT_EQ(stored[1].score, 50000u);
}

std::string attribute_of(const char* path, const char* name) {
  std::string value(4096, '\0');
  const ssize_t n = ::getxattr(path, name, value.data(), value.size());
  value.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return n < 0 ? "<none>" : value;
}

TEST_F(ProgramFileSafety, ExtendedAttributesSurviveASave) {
  write_program_file(with_record(program_image(), encode_record(fresh_table(), 0)));
  ::chmod("zelmot.exe", 0755);
  // A file capability (permitted: bind to low ports), version 2 of its stored form.
  const uint8_t capability[20] = {0, 0, 0, 2, 0, 4};
  // An ACL that lets user 65534 read: owner, that user, group, mask, others.
  const uint8_t acl[] = {2,    0, 0, 0,                           //
                         0x01, 0, 7, 0, 0xFF, 0xFF, 0xFF, 0xFF,   // owner rwx
                         0x02, 0, 4, 0, 0xFE, 0xFF, 0,    0,      // user 65534 r
                         0x04, 0, 5, 0, 0xFF, 0xFF, 0xFF, 0xFF,   // group r-x
                         0x10, 0, 5, 0, 0xFF, 0xFF, 0xFF, 0xFF,   // mask r-x
                         0x20, 0, 5, 0, 0xFF, 0xFF, 0xFF, 0xFF};  // others r-x
  struct Attribute {
    const char* name;
    std::string value;
  };
  const Attribute attributes[] = {
      {"user.zelmot.note", "kept across saves"},
      {"security.capability", std::string(reinterpret_cast<const char*>(capability), sizeof capability)},
      {"system.posix_acl_access", std::string(reinterpret_cast<const char*>(acl), sizeof acl)},
      {"trusted.zelmot.note", "root's own"},
  };
  std::vector<std::pair<std::string, std::string>> set;  // name, value as the system keeps it
  for (const Attribute& a : attributes) {
    if (::setxattr("zelmot.exe", a.name, a.value.data(), a.value.size(), 0) != 0) {
      const std::string reason = std::strerror(errno);
      if (set.empty()) GTEST_SKIP() << "this file system refuses user extended attributes: " << reason;
      std::cout << "not checked: " << a.name << " cannot be set here (" << reason << ")\n";
      continue;
    }
    set.emplace_back(a.name, attribute_of("zelmot.exe", a.name));
  }
  struct stat before {};
  ASSERT_EQ(::stat("zelmot.exe", &before), 0);

  play("Marked  ", 50000);
  ASSERT_FALSE(score_record_save_failed());
  ASSERT_EQ(table_in_file(program_file_bytes())[0].score, 50000u);
  for (const auto& [name, value] : set) EXPECT_EQ(attribute_of("zelmot.exe", name.c_str()), value) << name;
  struct stat after {};
  ASSERT_EQ(::stat("zelmot.exe", &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "the save no longer replaces the file";
  EXPECT_EQ(after.st_mode, before.st_mode);
}

TEST_F(ProgramFileSafety, WorksInAFolderWhosePathIsLongerThanPathMax) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string part(200, 'd');
    for (std::size_t depth = 0; depth * (part.size() + 1) < 2 * PATH_MAX; ++depth)
      if (::mkdir(part.c_str(), 0755) != 0 || ::chdir(part.c_str()) != 0) ::_exit(3);
    char resolved[PATH_MAX];
    if (::realpath(".", resolved) != nullptr || errno != ENAMETOOLONG) ::_exit(4);
    write_bytes("zelmot.exe", with_record(program_image(), encode_record(fresh_table(), 0)));
    play("Deep    ", 50000);
    const bool stored = !score_record_save_failed() && table_in_file(read_bytes("zelmot.exe"))[0].score == 50000;
    ::_exit(stored ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // GNU rm walks a tree of any depth; the path of its deepest folder is too long for others.
  EXPECT_EQ(std::system(("rm -rf '" + (dir_ / std::string(200, 'd')).string() + "'").c_str()), 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 4) << "realpath still works here; the folder is not deep enough";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Root may write anything, so run as root the save itself keeps to what the file's owner
// arranged: it follows no link another user made, leaves a file no one may write as it is, and
// what it makes in a player's folder is the player's.
TEST_F(ProgramFileSafety, RunAsRootItWritesOnlyWhatTheOwnersArranged) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  constexpr uid_t PLAYER = 65534;
  const std::vector<uint8_t> old_file = with_record(program_image(), encode_record(fresh_table(), 0));
  const auto change = [](std::span<const uint8_t> current) {
    return std::optional(with_record(current, encode_record(fresh_table({1, 1, 1, 1, 1, 1, 1, 1}), 0)));
  };
  struct Case {
    const char* what;
    const char* link_to;  // zelmot.exe is a link the player made to this file of root's
    mode_t mode;
    int error;
    const char* why;
  };
  const Case cases[] = {
      {"a player's link to a file of root's", "root/zelmot.exe", 0755, EPERM,
       "zelmot.exe is a symbolic link that another user made, which the game run as root does not follow"},
      {"a file no one may write", nullptr, 0444, EACCES, ""},
      {"a file no one may write, through a link", "zelmot.real", 0555, EACCES, ""},
  };
  std::filesystem::create_directory(dir_ / "root");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = c.link_to != nullptr ? dir_ / c.link_to : dir_ / "zelmot.exe";
    std::filesystem::remove(dir_ / "zelmot.exe");
    write_bytes(file, old_file);
    ::chmod(file.c_str(), c.mode);
    if (c.link_to != nullptr) {
      std::filesystem::create_symlink(c.link_to, dir_ / "zelmot.exe");
      // A link of root's own is followed (as the last case shows); one of the player's is not.
      if (c.error == EPERM) {
        ASSERT_EQ(::lchown("zelmot.exe", PLAYER, PLAYER), 0);
      }
    }
    const program_file::UpdateResult result = program_file::update_file("zelmot.exe", change);
    EXPECT_EQ(result.status, UpdateStatus::failed);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.why, c.why);
    EXPECT_EQ(read_bytes(file), old_file);
    if (c.error == EPERM) {
      EXPECT_FALSE(std::filesystem::exists(file.string() + ".lock")) << "a lock made beside root's file";
    }
    std::filesystem::remove(file);
  }

  // A player's own file in the player's folder: the new file and the lock stay the player's.
  std::filesystem::remove(dir_ / "zelmot.exe");
  std::filesystem::create_directory(dir_ / "player");
  write_bytes(dir_ / "player/zelmot.exe", old_file);
  ASSERT_EQ(::chown("player", PLAYER, PLAYER), 0);
  ASSERT_EQ(::chown("player/zelmot.exe", PLAYER, PLAYER), 0);
  ASSERT_EQ(program_file::update_file("player/zelmot.exe", change).status, UpdateStatus::written);
  for (const char* made : {"player/zelmot.exe", "player/zelmot.exe.lock"}) {
    struct stat info {};
    ASSERT_EQ(::stat(made, &info), 0) << made;
    EXPECT_EQ(info.st_uid, PLAYER) << made;
    EXPECT_EQ(info.st_gid, PLAYER) << made;
  }
}

}  // namespace
