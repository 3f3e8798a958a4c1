// The safe rewrite of the program file: a crash or a failure at any step leaves a whole,
// runnable file with either the old record or the new one.
#include "records/program_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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
  const std::vector<uint8_t> new_file =
      with_record(image, encode_record(merge_result(fresh_table(), result), 0));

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

}  // namespace
