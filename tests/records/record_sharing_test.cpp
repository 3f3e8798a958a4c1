// Results are never lost: two copies of the game saving at once both keep theirs, and a file
// that cannot be written keeps the game going with its table in memory, says so once and
// makes the program end non-zero.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "engine/engine_state.h"
#include "machine/machine.h"
#include "record_test_support.h"
#include "records/program_file.h"
#include "records/records_state.h"
#include "records/score_record.h"

namespace {

using program_file::Step;

std::string read_all(int fd) {
  std::string text;
  char buffer[512];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

int count_lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Holds every writer between reading the record and replacing it, so that writers that did
// not exclude each other would lose results.
int widen_the_race(Step step) {
  if (step == Step::create_temp) std::this_thread::sleep_for(std::chrono::milliseconds(3));
  return 0;
}

using RecordSharing = InScratchDir;

TEST_F(RecordSharing, TwoProcessesSavingAtOnceBothKeepTheirResults) {
  for (int round = 0; round < 5; ++round) {
    write_program_file(with_record(program_image(), encode_record(fresh_table(), 0)));
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
      children[c] = ::fork();
      ASSERT_GE(children[c], 0);
      if (children[c] != 0) continue;
      ::close(start[1]);
      char go = 0;
      (void)::read(start[0], &go, 1);  // both start when the parent closes the pipe
      program_file::set_step_hook(widen_the_race);
      for (int n = 0; n < 4; ++n) {
        char name[9] = "Copy    ";
        name[5] = static_cast<char>('A' + c);
        name[6] = static_cast<char>('0' + n);
        play(name, static_cast<uint32_t>(30000 + 10 * n + c));
      }
      ::_exit(score_record_save_failed() ? 1 : 0);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // The eight results beat every default, so the table is exactly them, best first.
    const ScoreTable table = table_in_file(program_file_bytes());
    for (int k = 0; k < HIGH_SCORE_COUNT; ++k) {
      const int n = 3 - k / 2;
      const int c = 1 - k % 2;
      char name[9] = "Copy    ";
      name[5] = static_cast<char>('A' + c);
      name[6] = static_cast<char>('0' + n);
      EXPECT_STREQ(table[k].name, name) << "round " << round << ", place " << k;
      EXPECT_EQ(table[k].score, static_cast<uint32_t>(30000 + 10 * n + c)) << "round " << round;
    }
  }
}

struct ChildRun {
  bool ran = false;  // false: the child could not give up root
  std::string report;
  std::string error_output;
};

// Runs `body` in a child process that is not root (root may write anything), with its standard
// error and its report collected.
ChildRun run_unprivileged(const std::function<std::string()>& body) {
  int report_pipe[2];
  int error_pipe[2];
  if (::pipe(report_pipe) != 0 || ::pipe(error_pipe) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report_pipe[0]);
    ::close(error_pipe[0]);
    ::dup2(error_pipe[1], 2);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
    const std::string report = body();
    (void)!::write(report_pipe[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(report_pipe[1]);
  ::close(error_pipe[1]);
  ChildRun run;
  run.report = read_all(report_pipe[0]);
  run.error_output = read_all(error_pipe[0]);
  ::close(report_pipe[0]);
  ::close(error_pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// Two games and the shutdown, with a file that cannot be written.
std::string play_two_games_and_quit() {
  records = RecordsState{};
  engine = EngineState{};
  load_high_scores();
  play("Keeper  ", 50000);
  std::string report = std::string(records.high_scores[0].name) + ":" + std::to_string(records.high_scores[0].score);
  play("Second  ", 40000);
  load_high_scores();  // the next menu still shows both
  report += " " + std::string(records.high_scores[1].name) + ":" + std::to_string(records.high_scores[1].score);
  play("Second  ", 0);  // the shutdown's save
  report += score_record_save_failed() ? " lost" : " stored";
  return report;
}

TEST_F(RecordSharing, ReadOnlyFileOrDirectoryKeepsTheGameGoingAndReportsTheLoss) {
  struct Case {
    const char* what;
    mode_t dir_mode;
    mode_t file_mode;
    bool lock_file_exists;
  };
  const Case cases[] = {
      {"read-only file", 0777, 0444, false},
      {"read-only directory", 0555, 0666, false},
      {"read-only directory with a lock file", 0555, 0666, true},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = with_record(program_image(), encode_record(fresh_table(), 0));
    ::chmod(dir_.c_str(), 0777);
    ::unlink("zelmot.exe");
    write_program_file(file);
    ::unlink("zelmot.exe.lock");
    if (c.lock_file_exists) {
      write_bytes(dir_ / "zelmot.exe.lock", {});
      ::chmod("zelmot.exe.lock", 0666);
    }
    ::chmod("zelmot.exe", c.file_mode);
    ::chmod(dir_.c_str(), c.dir_mode);

    const ChildRun run = run_unprivileged(play_two_games_and_quit);
    ::chmod(dir_.c_str(), 0777);
    if (!run.ran) GTEST_SKIP() << "cannot run as a user that is not root";

    EXPECT_EQ(run.report, "Keeper  :50000 Second  :40000 lost") << c.what;
    EXPECT_EQ(count_lines(run.error_output), 1) << c.what << ": " << run.error_output;
    EXPECT_NE(run.error_output.find("cannot store the best results in zelmot.exe: Permission denied"),
              std::string::npos)
        << c.what << ": " << run.error_output;
    EXPECT_EQ(program_file_bytes(), file) << c.what;
  }
}

int disk_full(Step step) { return step == Step::write_temp ? ENOSPC : 0; }

TEST_F(RecordSharing, FullDiskKeepsTheResultUntilALaterSaveCanStoreIt) {
  const std::vector<uint8_t> file = with_record(program_image(), encode_record(fresh_table(), 0));
  write_program_file(file);
  load_high_scores();

  program_file::set_step_hook(disk_full);
  testing::internal::CaptureStderr();
  play("Full    ", 50000);
  play("Fuller  ", 60000);
  const std::string error_output = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_lines(error_output), 1) << error_output;
  EXPECT_NE(error_output.find("No space left on device"), std::string::npos) << error_output;
  EXPECT_TRUE(score_record_save_failed());
  EXPECT_EQ(program_file_bytes(), file);
  EXPECT_TRUE(leftovers().empty());
  load_high_scores();
  EXPECT_STREQ(records.high_scores[0].name, "Fuller  ");
  EXPECT_STREQ(records.high_scores[1].name, "Full    ");

  // Space again by the time of the shutdown's save: both results are stored.
  program_file::set_step_hook(nullptr);
  play("Fuller  ", 0);
  EXPECT_FALSE(score_record_save_failed());
  const ScoreTable stored = table_in_file(program_file_bytes());
  EXPECT_EQ(stored[0].score, 60000u);
  EXPECT_EQ(stored[1].score, 50000u);
  EXPECT_EQ(stored[2].score, 20000u);
}

TEST_F(RecordSharing, FailedWriteThatLosesNoResultStaysQuiet) {
  // The save would only clear the reserved word; the result does not enter the table.
  write_program_file(with_record(program_image(), encode_record(fresh_table(), 0x1234)));
  program_file::set_step_hook(disk_full);
  testing::internal::CaptureStderr();
  play("Pelkin  ", 50);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(score_record_save_failed());
}

TEST_F(RecordSharing, ALockFileMadeUnderAStrictUmaskDoesNotStopAnotherUser) {
  write_program_file(with_record(program_image(), encode_record(fresh_table(), 0)));
  ::chmod("zelmot.exe", 0666);
  ::chmod(dir_.c_str(), 0777);
  // The first save of all, by root with a umask that lets nobody else in, makes the lock file.
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    ::umask(077);
    play("Private ", 50000);
    ::_exit(score_record_save_failed() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(std::filesystem::exists(dir_ / "zelmot.exe.lock"));

  const ChildRun run = run_unprivileged([] {
    records = RecordsState{};
    play("Nobody  ", 60000);
    return std::string(score_record_save_failed() ? "lost" : "stored");
  });
  if (!run.ran) GTEST_SKIP() << "cannot run as a user that is not root";
  EXPECT_EQ(run.report, "stored") << run.error_output;
  EXPECT_EQ(run.error_output, "");
  const ScoreTable table = table_in_file(program_file_bytes());
  EXPECT_STREQ(table[0].name, "Nobody  ");
  EXPECT_STREQ(table[1].name, "Private ");
}

// A host that only counts how often the machine asks it for input.
class CountingHost final : public pc::Host {
 public:
  pc::PitTime now() override { return 0; }
  int64_t epoch_seconds_at_start() override { return 0; }
  bool poll_event(pc::HostEvent&) override {
    ++polls;
    return false;
  }
  void wait_until(pc::PitTime) override {}
  void present(const uint32_t*, std::span<const pc::PictureRect>) override {}
  void speaker(const pc::SpeakerEvent&) override {}
  int polls = 0;
};

TEST_F(RecordSharing, WhileAnotherCopyHoldsTheLockTheWindowStaysResponsive) {
  const std::vector<uint8_t> file = with_record(program_image(), encode_record(fresh_table(), 0));
  write_program_file(file);
  // Another copy of the game, stopped in the middle of its save.
  const int other = ::open("zelmot.exe.lock", O_RDONLY | O_CREAT, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);

  CountingHost host;
  pc::Machine machine(host);
  pc::install_machine(&machine);
  program_file::set_lock_patience(std::chrono::milliseconds(300));
  testing::internal::CaptureStderr();
  play("Waiting ", 50000);
  const std::string error_output = testing::internal::GetCapturedStderr();
  program_file::set_lock_patience(program_file::DEFAULT_LOCK_PATIENCE);
  pc::install_machine(nullptr);
  ::close(other);

  // Taken in every few milliseconds, as the window's own loop does.
  EXPECT_GE(host.polls, 20);
  EXPECT_EQ(error_output,
            "zelmot: cannot store the best results in zelmot.exe: another copy of the game is saving; "
            "this run's results are kept only until the program ends\n");
  EXPECT_TRUE(score_record_save_failed());
  EXPECT_EQ(program_file_bytes(), file);

  // Once it is done, the next save stores the result.
  play("Waiting ", 0);
  EXPECT_FALSE(score_record_save_failed());
  EXPECT_EQ(table_in_file(program_file_bytes())[0].score, 50000u);
}

}  // namespace
