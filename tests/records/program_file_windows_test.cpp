// The program file's rewrite on Windows, where the running program cannot be deleted, only
// renamed or given a second name: a kill at any step leaves a runnable file with the old or the
// new table under the program's name at once, a name lost by a kill between the two renames of
// earlier versions is put back by the program started by any name, a save into the running
// program works, and two processes saving at once lose nothing.
//
// The killed and the concurrent writers are this test program itself, started again with
// ZELMOT_CHILD naming what it is to do.
#include <windows.h>
// After windows.h:
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "record_test_support.h"
#include "records/program_file.h"
#include "records/record_format.h"
#include "records/records_state.h"
#include "records/score_record.h"
#include "tests/support/run_program.h"

namespace {

using program_file::Step;

constexpr Step STEPS[] = {Step::lock,      Step::read,       Step::create_temp, Step::write_temp, Step::set_mode,
                          Step::sync_temp, Step::close_temp, Step::rename,      Step::sync_dir,   Step::done};

Step kill_step = Step::lock;
int kill_at_step(Step step) {
  if (step == kill_step) TerminateProcess(GetCurrentProcess(), 0);  // as Task Manager ends it
  return 0;
}

// Starts this test program again in `dir` to run the child test with `task` in ZELMOT_CHILD;
// `program` names another copy of it to start.
HANDLE start_child(const std::filesystem::path& dir, const std::string& task, const std::string& program = "") {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  SetEnvironmentVariableA("ZELMOT_CHILD", task.c_str());
  const std::string path = program.empty() ? self : (dir / program).string();
  std::string command = "\"" + path + "\" --gtest_filter=ProgramFileChild.*";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                      dir.string().c_str(), &startup, &process);
  SetEnvironmentVariableA("ZELMOT_CHILD", nullptr);
  if (!started) return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

int wait_child(HANDLE child) {
  if (child == nullptr) return -1;
  DWORD code = 0;
  const bool ended = WaitForSingleObject(child, 60000) == WAIT_OBJECT_0 && GetExitCodeProcess(child, &code);
  if (!ended) TerminateProcess(child, 1);
  CloseHandle(child);
  return ended ? static_cast<int>(code) : -1;
}

// The game itself stands for the program, so that "still starts" means what it says.
std::vector<uint8_t> game_image() { return read_bytes(ZELMOT_EXE_PATH); }

int run_game(const std::filesystem::path& dir, const std::string& args) {
  return test::exit_status(std::system(test::in_dir(dir, "zelmot.exe", args + " > NUL 2>&1").c_str()));
}

// What a child started by the tests below does, in its own current directory.
TEST(ProgramFileChild, DoesWhatItsParentAsks) {
  const char* task = std::getenv("ZELMOT_CHILD");
  if (task == nullptr) GTEST_SKIP() << "runs only as a child of the tests below";
  const std::string t = task;
  if (t.rfind("kill ", 0) == 0) {
    kill_step = static_cast<Step>(std::atoi(t.c_str() + 5));
    program_file::set_step_hook(kill_at_step);
    play("Killed  ", 50000);
    std::exit(3);  // the kill did not happen
  }
  if (t.rfind("saves ", 0) == 0) {
    // Scores from FIRST on in steps of 2: the other child saves the odd ones meanwhile.
    const uint32_t first = static_cast<uint32_t>(std::atoi(t.c_str() + 6));
    for (uint32_t i = 0; i < 8; ++i) {
      records = RecordsState{};
      play("Sharing ", 1000 * (first + 2 * i));
    }
    std::exit(score_record_save_failed() ? 4 : 0);
  }
  if (t == "storm") {  // saves until it is killed: bench/windows_kill_storm.sh
    for (uint32_t score = 1000;; ++score) {
      records = RecordsState{};
      play("Stormed ", score);
    }
  }
  if (t == "sleep") {
    Sleep(3000);
    std::exit(0);
  }
  std::exit(5);
}

using WindowsProgramFile = InScratchDir;

TEST_F(WindowsProgramFile, KillAtAnyStepLeavesARunnableFileWithTheOldOrTheNewTable) {
  const std::vector<uint8_t> image = game_image();
  ASSERT_FALSE(image.empty());
  const std::vector<uint8_t> old_file = with_record(image, encode_record(fresh_table(), 0));
  const HighScoreEntry result{{'K', 'i', 'l', 'l', 'e', 'd', ' ', ' '}, 50000};
  const std::vector<uint8_t> new_file = with_record(image, encode_record(merge_result(fresh_table(), result), 0));

  for (const Step step : STEPS) {
    const int s = static_cast<int>(step);
    write_program_file(old_file);
    ASSERT_EQ(wait_child(start_child(dir_, "kill " + std::to_string(s))), 0) << "step " << s;

    // Before anyone tidies: the program is there to be started.
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "zelmot.exe"))
        << "no zelmot.exe after a kill before step " << s;
    const program_file::ReadResult end = program_file::read_file_end("zelmot.exe", 100);
    EXPECT_EQ(end.error, 0) << "step " << s;
    const bool committed = step == Step::sync_dir || step == Step::done;
    EXPECT_EQ(program_file_bytes(), committed ? new_file : old_file) << "kill before step " << s;
    EXPECT_EQ(run_game(dir_, "--help"), 0) << "step " << s;

    // The next save finds the lock free and clears what the killed writer left.
    records = RecordsState{};
    play("After   ", 60000);
    EXPECT_EQ(table_in_file(program_file_bytes())[0].score, 60000u) << "step " << s;
    EXPECT_TRUE(leftovers().empty()) << "step " << s << ": " << leftovers().front();
  }
}

TEST_F(WindowsProgramFile, StoresIntoTheRunningProgramAndRemovesTheOldFileLater) {
  // This test program stands for the game, running from zelmot.exe meanwhile.
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  write_program_file(with_record(read_bytes(self), encode_record(fresh_table(), 0)));
  HANDLE running = start_child(dir_, "sleep", "zelmot.exe");
  ASSERT_NE(running, nullptr);
  Sleep(1000);

  play("Runner  ", 70000);
  EXPECT_FALSE(score_record_save_failed());
  EXPECT_EQ(table_in_file(program_file_bytes())[0].score, 70000u);
  // Windows refuses to remove a running program: its old file stays, under another name.
  EXPECT_EQ(leftovers().size(), 1u);
  EXPECT_EQ(wait_child(running), 0);
  // Once it has ended, the next reader removes it.
  EXPECT_EQ(program_file::read_file_end("zelmot.exe", 100).error, 0);
  EXPECT_TRUE(leftovers().empty()) << leftovers().front();
  EXPECT_EQ(table_in_file(program_file_bytes())[0].score, 70000u);
}

TEST_F(WindowsProgramFile, TwoProcessesSavingAtOnceLoseNothing) {
  write_program_file(with_record(program_image(), encode_record(fresh_table(), 0)));
  HANDLE even = start_child(dir_, "saves 100");
  HANDLE odd = start_child(dir_, "saves 101");
  EXPECT_EQ(wait_child(even), 0);
  EXPECT_EQ(wait_child(odd), 0);
  // The eight best of the sixteen: 115 down to 108 (thousands).
  const auto table = table_in_file(program_file_bytes());
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].score, 1000u * (115 - i)) << "place " << i;
  EXPECT_TRUE(leftovers().empty()) << leftovers().front();
}

TEST_F(WindowsProgramFile, AWriterWaitsForTheLockAndGivesUpWithoutTouchingTheFile) {
  const std::vector<uint8_t> old_file = with_record(program_image(), encode_record(fresh_table(), 0));
  write_program_file(old_file);
  // Another copy holding the lock in the middle of its save.
  const HANDLE held =
      CreateFileA("zelmot.exe.lock", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  OVERLAPPED from_start{};
  ASSERT_TRUE(LockFileEx(held, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &from_start));
  program_file::set_lock_patience(std::chrono::milliseconds(200));
  int waits = 0;
  const program_file::UpdateResult result = program_file::update_file(
      "zelmot.exe",
      [](std::span<const uint8_t> current) {
        return std::optional(std::vector<uint8_t>(current.begin(), current.end() - 1));
      },
      [&] { ++waits; });
  program_file::set_lock_patience(program_file::DEFAULT_LOCK_PATIENCE);
  CloseHandle(held);
  EXPECT_EQ(result.status, program_file::UpdateStatus::failed);
  EXPECT_EQ(result.error, EWOULDBLOCK);
  EXPECT_GT(waits, 0);  // the window went on meanwhile
  EXPECT_EQ(program_file_bytes(), old_file);
}

TEST_F(WindowsProgramFile, ARefusedSaveLeavesTheFileAndSaysWhy) {
  const std::vector<uint8_t> old_file = with_record(program_image(), encode_record(fresh_table(), 0));
  write_program_file(old_file);
  ASSERT_TRUE(SetFileAttributesA("zelmot.exe", FILE_ATTRIBUTE_READONLY));
  const program_file::UpdateResult result =
      program_file::update_file("zelmot.exe", [](std::span<const uint8_t> current) {
        return std::optional(std::vector<uint8_t>(current.begin(), current.end() - 1));
      });
  EXPECT_EQ(result.status, program_file::UpdateStatus::failed);
  EXPECT_EQ(result.error, EACCES);
  SetFileAttributesA("zelmot.exe", FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(program_file_bytes(), old_file);
  EXPECT_TRUE(leftovers().empty()) << leftovers().front();
}

TEST_F(WindowsProgramFile, TheProgramStartedByAnyNamePutsALostFileBack) {
  // What a kill between the two renames of an earlier version left: the running file renamed
  // away, the new one finished beside it, no zelmot.exe.
  const std::vector<uint8_t> image = game_image();
  ASSERT_FALSE(image.empty());
  const std::vector<uint8_t> new_file = with_record(image, encode_record(fresh_table({9, 9, 9, 9, 9, 9, 9, 9}), 0));
  write_bytes(dir_ / "zelmot.exe.old-AbCdEf.exe", with_record(image, encode_record(fresh_table(), 0)));
  write_bytes(dir_ / "zelmot.exe.tmp-GhIjKl", new_file);
  write_bytes(dir_ / "another.exe", image);

  const test::ProgramRun run = test::run_script(dir_, "wait 100\n", "", "another.exe");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(program_file_bytes(), new_file);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "zelmot.exe.tmp-GhIjKl"));
}

}  // namespace
